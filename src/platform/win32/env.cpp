#include "platform/env.h"

#include "platform/win32/wide.h"

#include <windows.h>

#include <vector>

namespace hubora {
namespace {

// Unpaired surrogates mean the value is not text.
bool isWellFormed(std::wstring_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const wchar_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> getEnv(std::string_view name) {
    const std::wstring wname = toWide(name);
    const DWORD needed = ::GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
    if (needed == 0)
        return std::nullopt;
    std::vector<wchar_t> buf(needed);
    const DWORD got = ::GetEnvironmentVariableW(wname.c_str(), buf.data(), needed);
    if (got >= needed)
        return std::nullopt;
    const std::wstring_view value(buf.data(), got);
    if (!isWellFormed(value))
        return std::nullopt;
    return fromWide(value);
}

std::uint32_t ownProcessId() {
    return ::GetCurrentProcessId();
}

std::optional<std::string> executablePath() {
    std::vector<wchar_t> buf(MAX_PATH);
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
        if (n == 0)
            return std::nullopt;
        if (n < buf.size())
            return fromWide(std::wstring_view(buf.data(), n));
        if (buf.size() >= 32768)
            return std::nullopt;
        buf.resize(buf.size() * 2);
    }
}

std::optional<std::string> defaultLocalDataBase() {
    return std::nullopt;
}

std::optional<std::string> folderVariable(std::string_view name) {
    return getEnv(name);
}

} // namespace hubora
