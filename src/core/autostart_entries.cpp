#include "core/autostart_entries.h"

#include "core/key_file.h"

#include <algorithm>
#include <map>
#include <optional>

namespace hubora {
namespace {

constexpr std::string_view kGroup = "Desktop Entry";
constexpr std::string_view kSuffix = ".desktop";

// The parsed files of one id, the most important first.
struct Chain {
    std::vector<DesktopEntry> entries;
    bool inUserFolder = false;
    bool inSystemFolder = false;
};

std::map<std::string, Chain> chainsOf(const std::vector<AutostartFolder>& folders) {
    std::map<std::string, Chain> chains;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        for (const AutostartFile& file : folders[i]) {
            auto entry = parseDesktopEntry(file.text, kKoreanLocales);
            if (!entry)
                continue;
            Chain& chain = chains[file.id];
            // A folder listing the same name twice cannot happen; the first read counts anyway.
            chain.entries.push_back(std::move(*entry));
            (i == 0 ? chain.inUserFolder : chain.inSystemFolder) = true;
        }
    }
    return chains;
}

const DesktopEntry* describedBy(const Chain& chain) {
    const auto found = std::find_if(chain.entries.begin(), chain.entries.end(),
                                    [](const DesktopEntry& e) { return !e.exec.empty(); });
    return found == chain.entries.end() ? nullptr : &*found;
}

const AutostartFile* findFile(const AutostartFolder& folder, std::string_view id) {
    const auto found = std::find_if(folder.begin(), folder.end(),
                                    [&](const AutostartFile& f) { return f.id == id; });
    return found == folder.end() ? nullptr : &*found;
}

// The first system folder's file of the id.
const AutostartFile* systemFile(const std::vector<AutostartFolder>& folders, std::string_view id) {
    for (std::size_t i = 1; i < folders.size(); ++i)
        if (const AutostartFile* file = findFile(folders[i], id))
            return file;
    return nullptr;
}

std::string switched(std::string text, bool on) {
    const auto entry = parseDesktopEntry(text, {});
    text = withKeyFileValue(text, kGroup, "Hidden", on ? "false" : "true");
    if (on && entry && entry->gnomeAutostartOff)
        text = withKeyFileValue(text, kGroup, "X-GNOME-Autostart-enabled", "true");
    return text;
}

} // namespace

std::vector<AutostartItem> autostartItems(const std::vector<AutostartFolder>& folders,
                                          const std::vector<std::string>& desktops,
                                          const ProgramCheck& installed) {
    std::vector<AutostartItem> items;
    for (const auto& [id, chain] : chainsOf(folders)) {
        const DesktopEntry* shown = describedBy(chain);
        if (!shown || shown->type != "Application" || !shownOnDesktops(*shown, desktops) ||
            (!shown->tryExec.empty() && !installed(shown->tryExec)))
            continue;
        items.push_back(
            {id, *shown, startsWithSession(chain.entries.front()), chain.inSystemFolder});
    }
    // The map gave them by name; the user's own go first.
    std::stable_partition(items.begin(), items.end(),
                          [](const AutostartItem& item) { return !item.system; });
    return items;
}

bool isAutostartFileId(std::string_view id) {
    return id.size() > kSuffix.size() && id.ends_with(kSuffix) && !id.starts_with('.') &&
           std::none_of(id.begin(), id.end(), [](char c) {
               return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
           });
}

AutostartSwitch switchAutostart(const std::vector<AutostartFolder>& folders, std::string_view id,
                                bool on) {
    if (const AutostartFile* own = folders.empty() ? nullptr : findFile(folders.front(), id))
        return {AutostartSwitch::Kind::Write, switched(own->text, on)};
    const AutostartFile* system = systemFile(folders, id);
    if (!system)
        return {};
    const auto entry = parseDesktopEntry(system->text, {});
    if (on && entry && startsWithSession(*entry))
        return {AutostartSwitch::Kind::Unchanged, {}};
    return {AutostartSwitch::Kind::Write, switched(system->text, on)};
}

} // namespace hubora
