#pragma once
// The agent's JSON text conventions: compact, UTF-8 as is, only the standard escapes, control
// characters as lower-case \u00XX, and numbers in their shortest exact form.

#include <string>
#include <string_view>

namespace hubora {

void appendJsonString(std::string& out, std::string_view text);
std::string jsonString(std::string_view text);

// Shortest text that reads back as the same value; whole values get ".0", non-finite is null.
std::string formatDouble(double value);
std::string formatFloat(float value);

} // namespace hubora
