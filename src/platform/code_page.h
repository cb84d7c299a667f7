#pragma once
// Text some files store in the system's "ANSI" code page rather than in Unicode.

#include <string>
#include <string_view>

namespace hubora {

// The bytes read through the system's ANSI code page, as UTF-8. Where the system has no such
// code page the bytes are taken as Latin-1.
std::string ansiCodePageToUtf8(std::string_view bytes);

} // namespace hubora
