#include "platform/desktop.h"

#include "core/paths.h"
#include "platform/env.h"
#include "platform/file_ops.h"
#include "platform/folder_walk.h"
#include "platform/posix/mpris.h"
#include "platform/posix/opener.h"
#include "platform/posix/sound_server.h"
#include "platform/posix/x11_foreground.h"
#include "platform/process_launcher.h"
#include "platform/system_tools.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

namespace hubora {
namespace {

// Deep enough for anything a person trashes, shallow enough to bound the recursion; whatever the
// user threw away goes, however new.
constexpr WalkRules kTrashWalk{.depthLimit = 64, .deleteLinks = true, .idleFor = std::nullopt};

// The home trash of the XDG trash layout; other mounts' trash folders are not ours to empty.
std::filesystem::path homeTrash() {
    if (const auto base = defaultLocalDataBase())
        return pathFromUtf8(*base) / "Trash";
    return {};
}

// Media keys reach the session's players and its sound server. Neither power nor system caches
// are within reach here: those calls do nothing, and power reports failure so that nothing is
// ever shut down or suspended from this build. Folders
// open with the desktop's opener, which has no starting place of its own; there are no windows
// to bring forward. The window in front is known on an X11 desktop only.
class PosixDesktop final : public Desktop {
public:
    explicit PosixDesktop(ProcessLauncher& launcher)
        : launcher_(launcher), x11_(connectX11Foreground()) {}

    // X11 tells input idleness only through an extension of its own; every sample counts.
    std::optional<std::uint32_t> idleMilliseconds() override { return std::nullopt; }
    std::optional<std::uint32_t> foregroundProcessId() override {
        return x11_ ? x11_->activeProcessId() : std::nullopt;
    }
    bool hasForeground() const override { return x11_ != nullptr; }

    std::optional<std::string> processImageName(std::uint32_t pid) override {
        const std::string proc = "/proc/" + std::to_string(pid);
        char buf[PATH_MAX];
        const ssize_t n = ::readlink((proc + "/exe").c_str(), buf, sizeof buf);
        if (n > 0 && static_cast<std::size_t>(n) < sizeof buf) {
            const std::string path(buf, static_cast<std::size_t>(n));
            return path.substr(path.rfind('/') + 1);
        }
        // Other users' processes hide their executable; their command name still shows.
        std::ifstream comm(proc + "/comm");
        std::string name;
        if (!std::getline(comm, name) || name.empty())
            return std::nullopt;
        return name;
    }

    void mediaKey(MediaKey key) override {
        if (const auto method = playerMethod(key))
            callActivePlayer(*method);
        else
            changeVolume(launcher_, key);
    }
    bool power(PowerAction) override { return false; }

    bool showFolder(const std::string& folder) override {
        return !folder.empty() && launcher_.startProgram(kOpener, {folder}).has_value();
    }

    bool openTool(SystemTool tool) override { return startSystemTool(launcher_, *this, tool); }

    // The trashed items are under files/; info/ holds only their small descriptions.
    std::uint64_t recycleBinBytes() override {
        const auto trash = homeTrash();
        return trash.empty() ? 0 : measureFolder(trash / "files", kTrashWalk);
    }

    void emptyRecycleBin() override {
        const auto trash = homeTrash();
        if (trash.empty())
            return;
        deleteUnder(trash / "files", kTrashWalk);
        deleteUnder(trash / "info", kTrashWalk);
        deleteFileEntry(trash / "directorysizes");
    }

    std::filesystem::path tempFolder() override {
        std::error_code ec;
        auto folder = std::filesystem::temp_directory_path(ec);
        return ec ? std::filesystem::path("/tmp") : folder;
    }

    void trimWorkingSets() override {}
    void flushDnsCache() override {}
    // Desktop environments keep their wallpaper each in their own way, if at all.
    std::optional<std::filesystem::path> wallpaperPath() override { return std::nullopt; }

private:
    ProcessLauncher& launcher_;
    const std::unique_ptr<X11Foreground> x11_;
};

} // namespace

std::unique_ptr<Desktop> createSystemDesktop(ProcessLauncher& launcher, ProcessTable&) {
    return std::make_unique<PosixDesktop>(launcher);
}

} // namespace hubora
