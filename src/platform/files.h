#pragma once
// Whole-file reads and writes for the agent's small documents.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

std::optional<std::string> readFile(const std::filesystem::path& path);

// The agent's files are its user's alone: on POSIX they are created (or narrowed) to 0600.

// Replaces the file in one step: the bytes go to a temporary file in the same folder, which is
// put on the disk and then renamed over the target, so a crash, a power cut or a concurrent
// reader never sees half a document.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files of replacements that never finished (the process ended between
// writing and renaming) once they are older than `age`, so a write in flight is left alone.
void removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::milliseconds age);

// Creates or truncates the file with these bytes (flag files, where only presence counts).
bool writeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace hubora
