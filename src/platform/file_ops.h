#pragma once
// The two file operations whose semantics differ between the platforms.

#include <filesystem>
#include <optional>
#include <string>

namespace hubora {

// Moves `from` over `to` in one step. On Windows a reader holding `to` open makes the move fail
// for a moment, so it is retried briefly there.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Reads the whole file without keeping a concurrent replacement from taking place.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

} // namespace hubora
