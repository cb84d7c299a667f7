#pragma once
// The agent's per-user folder ("Hubora" under %LOCALAPPDATA%). Every look-up re-creates it, so a
// user who deletes it while the agent runs loses nothing but what was in it.

#include <filesystem>
#include <string_view>

namespace hubora {

class DataDir {
public:
    explicit DataDir(std::filesystem::path dir) : dir_(std::move(dir)) {}

    // The folder, created first if missing (a failure shows in the file operation that follows).
    // It holds the user's keys and history, so on POSIX only its owner may enter it.
    std::filesystem::path path() const;
    std::filesystem::path file(std::string_view name) const;

private:
    std::filesystem::path dir_;
};

} // namespace hubora
