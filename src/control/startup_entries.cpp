#include "control/startup_entries.h"

#include "control/autostart_folders.h"

#include "core/json_writer.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/dir_listing.h"
#include "platform/env.h"
#include "platform/file_ops.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kRun32Key =
    "Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::string_view kApprovedRun =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr std::string_view kApprovedRun32 =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run32";
constexpr std::string_view kApprovedFolder =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

constexpr std::string_view kFolderLabel = "시작 폴더";

struct RunSource {
    std::string_view id;
    Hive hive;
    std::string_view runKey;
    std::string_view label;
    std::string_view approvalKey;
};

constexpr RunSource kRunSources[] = {
    {"hkcu_run", Hive::CurrentUser, kRunKey, "현재 사용자", kApprovedRun},
    {"hklm_run", Hive::LocalMachine, kRunKey, "모든 사용자", kApprovedRun},
    {"hklm_run32", Hive::LocalMachine, kRun32Key, "모든 사용자", kApprovedRun32},
};

struct FolderSource {
    std::string_view id;
    Hive hive; // where its approvals live
};

constexpr FolderSource kUserFolder{"folder_user", Hive::CurrentUser};
constexpr FolderSource kCommonFolder{"folder_common", Hive::LocalMachine};

constexpr char kSourceBar = '|';
constexpr std::uint8_t kOnByte = 0x02, kOffByte = 0x03;
constexpr std::size_t kApprovalSize = 12;

// Multi-strings read as their lines; other kinds than text have no command to show.
std::string commandText(const RegistryValue& value) {
    switch (value.type) {
    case RegistryType::String:
    case RegistryType::ExpandString:
        return value.text;
    case RegistryType::MultiString: {
        std::string joined;
        for (std::size_t i = 0; i < value.strings.size(); ++i)
            joined.append(i ? "\n" : "").append(value.strings[i]);
        return joined;
    }
    default:
        return {};
    }
}

// The first byte of the value's raw data whatever its type; nothing when the data is empty.
std::optional<std::uint8_t> firstRawByte(const RegistryValue& value) {
    switch (value.type) {
    case RegistryType::Binary:
        if (value.bytes.empty())
            return std::nullopt;
        return static_cast<std::uint8_t>(value.bytes.front());
    case RegistryType::Dword:
    case RegistryType::Qword:
        return static_cast<std::uint8_t>(value.number & 0xFF);
    case RegistryType::String:
    case RegistryType::ExpandString:
        if (value.text.empty())
            return std::nullopt;
        return static_cast<std::uint8_t>(utf8ToUtf16(value.text).front() & 0xFF);
    case RegistryType::MultiString:
        if (value.strings.empty() || value.strings.front().empty())
            return std::nullopt;
        return static_cast<std::uint8_t>(utf8ToUtf16(value.strings.front()).front() & 0xFF);
    }
    return std::nullopt;
}

// Enabled unless an approval value says otherwise: a missing or empty one counts as approval.
bool isApproved(Registry& registry, Hive hive, std::string_view key, std::string_view name) {
    const auto value = registry.readValue(hive, key, name);
    const auto first = value ? firstRawByte(*value) : std::nullopt;
    return !first || *first == kOnByte;
}

void addRunEntries(Registry& registry, const RunSource& source, std::vector<StartupEntry>& out) {
    for (const auto& [name, value] : registry.values(source.hive, source.runKey)) {
        if (name.empty())
            continue; // the key's default value is no entry
        out.push_back({name, commandText(value), std::string(source.label), std::string(source.id),
                       isApproved(registry, source.hive, source.approvalKey, name)});
    }
}

std::string withoutLastExtension(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

void addFolderEntries(Registry& registry, const FolderSource& source,
                      const std::optional<std::filesystem::path>& folder,
                      std::vector<StartupEntry>& out) {
    const auto entries = folder ? listDirectory(*folder, SIZE_MAX) : std::nullopt;
    if (!entries)
        return;
    for (const DirEntry& entry : *entries) {
        if (asciiLower(entry.name) == "desktop.ini")
            continue;
        out.push_back({withoutLastExtension(entry.name),
                       pathToUtf8(*folder / pathFromUtf8(entry.name)), std::string(kFolderLabel),
                       std::string(source.id) + kSourceBar + entry.name,
                       isApproved(registry, source.hive, kApprovedFolder, entry.name)});
    }
}

std::optional<std::filesystem::path> startupFolderUnder(std::string_view variable) {
    const auto base = getEnv(variable);
    if (!base)
        return std::nullopt;
    return pathFromUtf8(*base) / "Microsoft" / "Windows" / "Start Menu" / "Programs" / "Startup";
}

struct ApprovalTarget {
    Hive hive;
    std::string_view key;
    std::string valueName;
};

std::optional<ApprovalTarget> approvalTargetOf(std::string_view source, std::string_view name) {
    for (const FolderSource& folder : {kUserFolder, kCommonFolder}) {
        if (!source.starts_with(folder.id))
            continue;
        const std::size_t bar = source.find(kSourceBar);
        return ApprovalTarget{folder.hive, kApprovedFolder,
                              std::string(bar == source.npos ? name : source.substr(bar + 1))};
    }
    for (const RunSource& run : kRunSources) {
        if (source == run.id)
            return ApprovalTarget{run.hive, run.approvalKey, std::string(name)};
    }
    return std::nullopt;
}

} // namespace

StartupFolders startupFoldersFromEnvironment(const FreedesktopPlaces& places) {
    return {startupFolderUnder("APPDATA"), startupFolderUnder("ProgramData"),
            places.autostartFolders, places.currentDesktops};
}

std::vector<StartupEntry> listStartupEntries(Registry& registry, const StartupFolders& folders) {
    std::vector<StartupEntry> entries;
    for (const RunSource& source : kRunSources)
        addRunEntries(registry, source, entries);
    addFolderEntries(registry, kUserFolder, folders.user, entries);
    addFolderEntries(registry, kCommonFolder, folders.common, entries);
    addAutostartEntries(folders.autostart, folders.desktops, entries);
    return entries;
}

std::string renderStartupEntries(const std::vector<StartupEntry>& entries) {
    std::string out;
    JsonArray list(out);
    for (const StartupEntry& e : entries)
        list.object()
            .member("name", e.name)
            .member("command", e.command)
            .member("location", e.location)
            .member("source", e.source)
            .member("enabled", e.enabled);
    list.close();
    return out;
}

bool toggleStartupEntry(Registry& registry, const StartupFolders& folders, std::string_view source,
                        std::string_view name, bool on) {
    if (const auto file = autostartFileOf(source))
        return toggleAutostartEntry(folders.autostart, *file, on);
    const auto target = approvalTargetOf(source, name);
    if (!target || !registry.createKey(target->hive, target->key))
        return false;
    std::string bytes(kApprovalSize, '\0');
    bytes[0] = static_cast<char>(on ? kOnByte : kOffByte);
    return registry.writeValue(target->hive, target->key, target->valueName,
                               RegistryValue::binary(std::move(bytes)));
}

bool isSwitchOn(const std::optional<std::string>& on) {
    return on == "true" || on == "1";
}

} // namespace hubora
