#pragma once
// The agent's JSON text conventions: compact, UTF-8 as is, only the standard escapes, control
// characters as lower-case \u00XX, and numbers in their shortest exact form. Records are written
// with core/json_writer.h, which uses these.

#include <string>
#include <string_view>

namespace hubora {

// Bytes of 0x20 and above go out as they are, invalid UTF-8 included: the text is the caller's.
void appendJsonString(std::string& out, std::string_view text);

// Shortest text that reads back as the same value; whole values get ".0", non-finite is null.
// CPU figures are single precision and read back as floats.
void appendJsonNumber(std::string& out, double value);
void appendJsonNumber(std::string& out, float value);

} // namespace hubora
