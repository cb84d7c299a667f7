#include "core/paths.h"

#include "core/text.h"

namespace hubora {

std::filesystem::path pathFromUtf8(std::string_view text) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

std::string pathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

namespace {

// The native form is bytes on POSIX and UTF-16 units on Windows.
template <typename Char> std::string nativeText(std::basic_string_view<Char> native) {
    if constexpr (sizeof(Char) == 1)
        return toValidUtf8(native);
    else
        return utf16ToUtf8(std::u16string(native.begin(), native.end()));
}

} // namespace

bool isWindowsNetworkOrDevicePath(std::string_view path) {
    const auto separator = [](char c) { return c == '\\' || c == '/'; };
    if (path.size() >= 2 && separator(path[0]) && separator(path[1]))
        return true;
    return path.size() >= 4 && separator(path[0]) && path[1] == '?' && path[2] == '?' &&
           separator(path[3]);
}

std::string pathToText(const std::filesystem::path& path) {
    return nativeText(std::basic_string_view<std::filesystem::path::value_type>(path.native()));
}

bool existsAt(const std::filesystem::path& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

} // namespace hubora
