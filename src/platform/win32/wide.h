#pragma once
// UTF-8 ↔ UTF-16 at the Win32 boundary; ill-formed input on either side becomes U+FFFD.

#include <string>
#include <string_view>

namespace hubora {

std::wstring toWide(std::string_view text);
std::string fromWide(std::wstring_view text);

} // namespace hubora
