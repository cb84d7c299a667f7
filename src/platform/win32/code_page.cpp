#include "platform/code_page.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <climits>

namespace hubora {

std::string ansiCodePageToUtf8(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(bytes.size());
    const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, nullptr, 0);
    if (units <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), size, wide.data(), units);
    return fromWide(wide);
}

} // namespace hubora
