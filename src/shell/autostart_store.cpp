#include "shell/autostart_store.h"

#include "core/desktop_entry.h"
#include "platform/agent_log.h"
#include "platform/env.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "shell/desktop_settings.h"

namespace hubora {
namespace {

class RunValueAutostart final : public AutostartStore {
public:
    explicit RunValueAutostart(Registry& registry) : registry_(registry) {}
    bool enabled() override { return isAutostartEnabled(registry_); }
    void set(bool on) override { setAutostart(registry_, on); }
    bool watch(WatchHandler handler) override {
        return registry_.watchKey(Hive::CurrentUser, kRunKey, std::move(handler));
    }

private:
    Registry& registry_;
};

// On while the entry is there and lets the session start it: a user who switched it off in the
// desktop's own settings (which write Hidden or GNOME's switch into it) has it off here too.
class DesktopFileAutostart final : public AutostartStore {
public:
    explicit DesktopFileAutostart(std::filesystem::path file) : file_(std::move(file)) {}

    bool enabled() override {
        const auto text = readWholeFile(file_);
        const auto entry = text ? parseDesktopEntry(*text, {}) : std::nullopt;
        return entry && startsWithSession(*entry);
    }

    void set(bool on) override {
        logInfo("autostart", on ? "turned on" : "turned off");
        if (!on) {
            deleteFileEntry(file_);
            return;
        }
        const auto executable = executablePath();
        if (!executable)
            return;
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (!writeFileAtomically(file_, agentAutostartEntry(*executable)))
            logWarning("autostart", "the autostart entry could not be written");
    }

    // The folder is watched, so it is made now: the first entry in it is then seen too.
    bool watch(WatchHandler handler) override {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        return watchFile(file_, std::move(handler));
    }

private:
    std::filesystem::path file_;
};

} // namespace

std::unique_ptr<AutostartStore> runValueAutostart(Registry& registry) {
    return std::make_unique<RunValueAutostart>(registry);
}

std::unique_ptr<AutostartStore> desktopFileAutostart(std::filesystem::path file) {
    return std::make_unique<DesktopFileAutostart>(std::move(file));
}

std::unique_ptr<AutostartStore> autostartStoreFor(Registry& registry,
                                                  const FreedesktopPlaces& places) {
    if (places.autostartFolders.empty())
        return runValueAutostart(registry);
    return desktopFileAutostart(places.autostartFolders.front() / kAutostartFileName);
}

std::string agentAutostartEntry(std::string_view executable) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Hubora\n"
           "GenericName=Start page agent\n"
           "GenericName[ko]=시작 페이지 에이전트\n"
           "Exec=" +
           execWord(executable) +
           "\n"
           "Icon=hubora-agent\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

} // namespace hubora
