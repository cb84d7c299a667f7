#include "control/autostart_folders.h"

#include "core/autostart_entries.h"
#include "core/paths.h"
#include "platform/dir_listing.h"
#include "platform/file_ops.h"
#include "platform/files.h"
#include "platform/program_search.h"

namespace hubora {
namespace {

// A session starts a few dozen programs; the bound keeps a stray huge folder from costing much.
constexpr std::size_t kFolderEntries = 2000;

constexpr std::string_view kUserSource = "autostart_user";
constexpr std::string_view kSystemSource = "autostart_system";
constexpr std::string_view kUserLabel = "현재 사용자";
constexpr std::string_view kSystemLabel = "모든 사용자";
constexpr char kSourceBar = '|';

AutostartFolder readFolder(const std::filesystem::path& folder) {
    AutostartFolder files;
    const auto listed = listDirectory(folder, kFolderEntries);
    if (!listed)
        return files;
    for (const DirEntry& item : *listed) {
        if (item.isDir || !isAutostartFileId(item.name))
            continue;
        if (auto text = readWholeFile(folder / pathFromUtf8(item.name)))
            files.push_back({item.name, std::move(*text)});
    }
    return files;
}

std::vector<AutostartFolder> readFolders(const std::vector<std::filesystem::path>& folders) {
    std::vector<AutostartFolder> read;
    for (const auto& folder : folders)
        read.push_back(readFolder(folder));
    return read;
}

} // namespace

void addAutostartEntries(const std::vector<std::filesystem::path>& folders,
                         const std::vector<std::string>& desktops, std::vector<StartupEntry>& out) {
    for (const AutostartItem& item :
         autostartItems(readFolders(folders), desktops, isProgramInstalled)) {
        const auto source = item.system ? kSystemSource : kUserSource;
        out.push_back({item.entry.name.empty() ? item.id : item.entry.name, item.entry.exec,
                       std::string(item.system ? kSystemLabel : kUserLabel),
                       std::string(source) + kSourceBar + item.id, item.enabled});
    }
}

std::optional<std::string_view> autostartFileOf(std::string_view source) {
    for (const std::string_view id : {kUserSource, kSystemSource}) {
        if (source.size() > id.size() && source.starts_with(id) && source[id.size()] == kSourceBar)
            return source.substr(id.size() + 1);
    }
    return std::nullopt;
}

bool toggleAutostartEntry(const std::vector<std::filesystem::path>& folders, std::string_view id,
                          bool on) {
    if (folders.empty() || !isAutostartFileId(id))
        return false;
    const AutostartSwitch change = switchAutostart(readFolders(folders), id, on);
    switch (change.kind) {
    case AutostartSwitch::Kind::Unknown:
        return false;
    case AutostartSwitch::Kind::Unchanged:
        return true;
    case AutostartSwitch::Kind::Write:
        break;
    }
    const auto& userFolder = folders.front();
    std::error_code ec;
    std::filesystem::create_directories(userFolder, ec);
    return writeFileAtomically(userFolder / pathFromUtf8(id), change.userText);
}

} // namespace hubora
