#include "apps/desktop_catalog.h"

#include "apps/exec_line.h"
#include "apps/icon_theme.h"
#include "core/image_format.h"
#include "core/paths.h"
#include "platform/dir_listing.h"
#include "platform/file_ops.h"
#include "platform/program_search.h"

#include <set>

namespace hubora {
namespace {

// Menus nest entries in vendor folders only a level or two deep; a bounded walk also keeps a
// linked loop from running away.
constexpr int kFolderDepth = 3;
constexpr std::size_t kFolderEntries = 5000;
// Theme icons are a few kilobytes; an entry may name any file as its icon.
constexpr std::uintmax_t kLargestIcon = 1024 * 1024;

std::optional<DesktopEntry> readEntry(const std::filesystem::path& file) {
    const auto text = readWholeFile(file);
    return text ? parseDesktopEntry(*text, kKoreanLocales) : std::nullopt;
}

// A program a menu would show and the agent can start on its own. Terminal programs are left
// out: started without a terminal window they would run unseen.
bool isListed(const DesktopEntry& entry, const FreedesktopPlaces& places,
              const std::filesystem::path& file) {
    return entry.type == "Application" && !entry.noDisplay && !entry.hidden && !entry.terminal &&
           shownOnDesktops(entry, places.currentDesktops) && isProgramInstalled(entry.tryExec) &&
           execArguments(entry, pathToText(file));
}

struct Scan {
    const FreedesktopPlaces& places;
    std::vector<AppEntry>& entries;
    std::set<std::string> seenIds;
};

void scanFolder(Scan& scan, const std::filesystem::path& folder, const std::string& idPrefix,
                int depth) {
    if (depth > kFolderDepth)
        return;
    const auto listed = listDirectory(folder, kFolderEntries);
    if (!listed)
        return;
    for (const DirEntry& item : *listed) {
        const auto path = folder / pathFromUtf8(item.name);
        if (item.isDir) {
            scanFolder(scan, path, idPrefix + item.name + "-", depth + 1);
            continue;
        }
        if (!item.name.ends_with(".desktop") || !scan.seenIds.insert(idPrefix + item.name).second)
            continue;
        const auto entry = readEntry(path);
        if (entry && isListed(*entry, scan.places, path) && !entry->name.empty())
            scan.entries.push_back({entry->name, pathToText(path)});
    }
}

bool lexicallyInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

bool isPngOrSvg(std::string_view bytes) {
    const auto format = sniffImageFormat(bytes);
    return format == ImageFormat::Png || format == ImageFormat::Svg;
}

} // namespace

void scanDesktopEntries(const FreedesktopPlaces& places, std::vector<AppEntry>& entries) {
    Scan scan{places, entries, {}};
    for (const auto& folder : places.applicationFolders)
        scanFolder(scan, folder, "", 0);
}

std::optional<DesktopEntry> applicationEntryAt(const FreedesktopPlaces& places,
                                               const std::filesystem::path& file) {
    if (file.extension() != ".desktop")
        return std::nullopt;
    for (const auto& folder : places.applicationFolders)
        if (lexicallyInside(file, folder))
            return readEntry(file);
    return std::nullopt;
}

std::optional<std::string> applicationIconImage(const FreedesktopPlaces& places,
                                                const std::filesystem::path& file) {
    const auto entry = applicationEntryAt(places, file);
    const auto icon = entry ? findIconFile(entry->icon, places) : std::nullopt;
    std::error_code ec;
    if (!icon || std::filesystem::file_size(*icon, ec) > kLargestIcon || ec)
        return std::nullopt;
    auto bytes = readWholeFile(*icon);
    if (!bytes || !isPngOrSvg(*bytes))
        return std::nullopt;
    return bytes;
}

} // namespace hubora
