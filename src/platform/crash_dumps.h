#pragma once
// The Windows crash dumps in the logs folder: how they are named and how many are kept.

#include <cstddef>
#include <filesystem>
#include <string>

namespace hubora {

struct LogStamp;

inline constexpr std::size_t kKeptCrashDumps = 3;

// "crash-20261217-190503.dmp": names that sort by time, local like the log's lines.
std::string crashDumpName(const LogStamp& stamp);

// Deletes all but the `keep` newest dumps in `folder` (newest by name), and nothing else there.
void pruneCrashDumps(const std::filesystem::path& folder, std::size_t keep);

} // namespace hubora
