#include "apps/app_catalog.h"

#include "apps/desktop_catalog.h"
#include "apps/shell_link.h"
#include "core/json_writer.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/unicode_case.h"
#include "platform/dir_listing.h"
#include "platform/file_ops.h"

#include <algorithm>

namespace hubora {
namespace {

struct UninstallKey {
    Hive hive;
    std::string_view path;
};

// Read in this order: on duplicates the earlier source wins.
constexpr UninstallKey kUninstallKeys[] = {
    {Hive::LocalMachine, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {Hive::LocalMachine, "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
    {Hive::CurrentUser, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall"},
};
constexpr std::string_view kStartMenuRootVariables[] = {"ProgramData", "APPDATA"};

// Updates, hotfixes and runtime redistributables are not programs a user starts.
constexpr std::string_view kSkippedNameParts[] = {"redistributable", "update for", "kb"};

constexpr std::size_t kInstallFolderEntries = 60;
constexpr int kStartMenuDepth = 3;

// String, expandable and multi-string values are text (the parts of a multi-string joined by
// the NULs that separate them); anything else counts as empty.
std::string textValue(Registry& registry, Hive hive, std::string_view key, std::string_view name) {
    const auto value = registry.readValue(hive, key, name);
    if (!value)
        return {};
    switch (value->type) {
    case RegistryType::String:
    case RegistryType::ExpandString:
        return value->text;
    case RegistryType::MultiString: {
        std::string joined;
        for (std::size_t i = 0; i < value->strings.size(); ++i)
            joined += (i ? std::string(1, '\0') : std::string()) + value->strings[i];
        return joined;
    }
    default:
        return {};
    }
}

bool isSystemComponent(Registry& registry, Hive hive, std::string_view key) {
    const auto value = registry.readValue(hive, key, "SystemComponent");
    return value && value->type == RegistryType::Dword && value->number == 1;
}

bool hasSkippedName(std::string_view name) {
    const std::string lower = unicodeLower(name);
    return std::any_of(std::begin(kSkippedNameParts), std::end(kSkippedNameParts),
                       [&](std::string_view part) { return lower.find(part) != lower.npos; });
}

// The file-name extension as the file system sees it (".exe" alone is a name, not an extension).
bool hasExtension(std::string_view path, std::string_view dotExtension) {
    return asciiLower(pathToText(pathFromUtf8(path).extension())) == dotExtension;
}

std::string_view stripQuotes(std::string_view text) {
    while (!text.empty() && text.front() == '"')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == '"')
        text.remove_suffix(1);
    return text;
}

// "C:\App\app.exe",0 → C:\App\app.exe. Cutting at ".exe" also drops icon indexes other than 0.
std::string executableFromIcon(std::string_view icon) {
    std::string_view path = stripQuotes(trim(icon));
    path = path.substr(0, path.find(",0"));
    return std::string(path.substr(0, path.find(".exe"))) + ".exe";
}

bool isDirectory(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

void scanUninstallEntry(Registry& registry, Hive hive, const std::string& key,
                        std::vector<AppEntry>& entries) {
    std::string name = textValue(registry, hive, key, "DisplayName");
    if (name.empty() || isSystemComponent(registry, hive, key) || hasSkippedName(name))
        return;
    const std::string fromIcon = executableFromIcon(textValue(registry, hive, key, "DisplayIcon"));
    if (hasExtension(fromIcon, ".exe") && existsAt(pathFromUtf8(fromIcon))) {
        entries.push_back({std::move(name), fromIcon});
        return;
    }
    const std::string location = textValue(registry, hive, key, "InstallLocation");
    if (location.empty() || !isDirectory(pathFromUtf8(location)))
        return;
    if (auto exe = findInstallExe(pathFromUtf8(location), name))
        entries.push_back({std::move(name), std::move(*exe)});
}

std::optional<std::string> linkTarget(const std::filesystem::path& file,
                                      const AnsiDecoder& decodeAnsi) {
    const auto bytes = readWholeFile(file);
    if (!bytes)
        return std::nullopt;
    auto link = parseShellLink(*bytes, decodeAnsi);
    if (!link)
        return std::nullopt;
    if (link->localBasePath)
        return std::move(link->localBasePath);
    return std::move(link->relativePath);
}

void scanShortcut(const std::filesystem::path& file, std::vector<AppEntry>& entries,
                  const AnsiDecoder& decodeAnsi) {
    auto target = linkTarget(file, decodeAnsi);
    if (!target || !unicodeLower(*target).ends_with(".exe") || !existsAt(pathFromUtf8(*target)))
        return;
    const std::string name = pathToText(file.stem());
    if (name.empty() || name.find("\xEF\xBF\xBD") != std::string::npos)
        return;
    entries.push_back({name, std::move(*target)});
}

// Stable sort by the lower-case form of one member, then drop each entry equal (ASCII case
// ignored) to the last kept one in that member.
void sortAndDedupe(std::vector<AppEntry>& entries, std::string AppEntry::*member) {
    std::vector<std::pair<std::string, AppEntry>> keyed;
    keyed.reserve(entries.size());
    for (auto& entry : entries)
        keyed.emplace_back(unicodeLower(entry.*member), std::move(entry));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    entries.clear();
    for (auto& [key, entry] : keyed)
        if (entries.empty() || !asciiEqualsIgnoringCase(entries.back().*member, entry.*member))
            entries.push_back(std::move(entry));
}

// Appends the programs of one uninstall key.
void scanUninstallKey(Registry& registry, Hive hive, std::string_view keyPath,
                      std::vector<AppEntry>& entries) {
    for (const std::string& subkey : registry.subkeys(hive, keyPath))
        scanUninstallEntry(registry, hive, std::string(keyPath) + "\\" + subkey, entries);
}

// Appends the shortcuts to programs found in the folder and up to three levels below it
// (`depth` is 0 for a Start-menu root).
void scanStartMenu(const std::filesystem::path& folder, std::vector<AppEntry>& entries, int depth,
                   const AnsiDecoder& decodeAnsi) {
    if (depth > kStartMenuDepth)
        return;
    const auto listed = listDirectory(folder, SIZE_MAX);
    if (!listed)
        return;
    for (const DirEntry& entry : *listed) {
        const auto path = folder / pathFromUtf8(entry.name);
        if (entry.isDir)
            scanStartMenu(path, entries, depth + 1, decodeAnsi);
        else if (hasExtension(entry.name, ".lnk"))
            scanShortcut(path, entries, decodeAnsi);
    }
}

} // namespace

std::optional<std::string> findInstallExe(const std::filesystem::path& folder,
                                          std::string_view displayName) {
    std::string key = unicodeLower(displayName);
    std::erase(key, ' ');
    const std::string prefix = utf16ToUtf8(utf8ToUtf16(key).substr(0, 4));
    const auto listed = listDirectory(folder, kInstallFolderEntries);
    if (!listed)
        return std::nullopt;
    std::optional<std::string> first;
    for (const DirEntry& entry : *listed) {
        if (!hasExtension(entry.name, ".exe"))
            continue;
        const std::string path = pathToText(folder / pathFromUtf8(entry.name));
        const std::string stem = unicodeLower(entry.name.substr(0, entry.name.size() - 4));
        if (key.find(stem) != std::string::npos || stem.find(prefix) != std::string::npos)
            return path;
        if (!first)
            first = path;
    }
    return first;
}

std::vector<AppEntry> buildCatalog(Registry& registry, ProgramSources& sources) {
    std::vector<AppEntry> entries;
    for (const auto& key : kUninstallKeys)
        scanUninstallKey(registry, key.hive, key.path, entries);
    const AnsiDecoder decodeAnsi = [&](std::string_view bytes) {
        return sources.decodeAnsi(bytes);
    };
    for (const std::string_view variable : kStartMenuRootVariables)
        if (const auto root = sources.folderVariable(variable))
            scanStartMenu(pathFromUtf8(*root) / "Microsoft" / "Windows" / "Start Menu" / "Programs",
                          entries, 0, decodeAnsi);
    scanDesktopEntries(sources.freedesktopPlaces(), entries);
    tidyCatalog(entries);
    return entries;
}

void tidyCatalog(std::vector<AppEntry>& entries) {
    std::erase_if(entries, [](const AppEntry& e) { return trim(e.name).empty(); });
    sortAndDedupe(entries, &AppEntry::path);
    sortAndDedupe(entries, &AppEntry::name);
}

std::string catalogJson(const std::vector<AppEntry>& entries) {
    std::string out;
    JsonArray catalog(out);
    for (const AppEntry& entry : entries)
        catalog.object().member("name", entry.name).member("path", entry.path);
    catalog.close();
    return out;
}

} // namespace hubora
