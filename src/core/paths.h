#pragma once
// Paths are built from UTF-8 text through here, so non-ASCII names survive on both platforms
// (a plain std::string would go through the Windows ANSI code page).

#include <filesystem>
#include <string>
#include <string_view>

namespace hubora {

std::filesystem::path pathFromUtf8(std::string_view text);
std::string pathToUtf8(const std::filesystem::path& path);

// The path as text, invalid characters replaced (paths from the file system need not be text).
std::string pathToText(const std::filesystem::path& path);

// Whether Windows would read the path as another machine's share or as its device namespace
// rather than a file here: two leading separators (\\server\share, //server/share, \\?\UNC\,
// \\.\) or the object-manager prefix \??\. Touching such a path makes Windows connect to that
// server with the user's credentials.
bool isWindowsNetworkOrDevicePath(std::string_view path);

// Whether the file system has an entry of any kind there (a dangling link counts).
bool existsAt(const std::filesystem::path& path);

} // namespace hubora
