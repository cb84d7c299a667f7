#pragma once
// Whole-file reads and writes for the agent's small documents.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

std::optional<std::string> readFile(const std::filesystem::path& path);

// Replaces the file in one step: the bytes go to a temporary file in the same folder, which is
// then renamed over the target, so a crash or a concurrent reader never sees half a document.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Creates or truncates the file with these bytes (flag files, where only presence counts).
bool writeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace hubora
