#include "core/desktop_entry.h"

#include "core/key_file.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::string_view kGroup = "Desktop Entry";

bool namesAny(const std::vector<std::string>& list, const std::vector<std::string>& desktops) {
    return std::any_of(desktops.begin(), desktops.end(), [&](const std::string& desktop) {
        return std::find(list.begin(), list.end(), desktop) != list.end();
    });
}

} // namespace

std::optional<DesktopEntry> parseDesktopEntry(std::string_view text,
                                              const std::vector<std::string>& locales) {
    const KeyFile file = KeyFile::parse(text);
    const auto& groups = file.groups();
    if (std::find(groups.begin(), groups.end(), kGroup) == groups.end())
        return std::nullopt;
    DesktopEntry entry;
    entry.type = file.string(kGroup, "Type").value_or("");
    entry.name = file.localeString(kGroup, "Name", locales).value_or("");
    entry.exec = file.string(kGroup, "Exec").value_or("");
    entry.tryExec = file.string(kGroup, "TryExec").value_or("");
    entry.icon = file.localeString(kGroup, "Icon", locales).value_or("");
    entry.noDisplay = file.boolean(kGroup, "NoDisplay");
    entry.hidden = file.boolean(kGroup, "Hidden");
    entry.terminal = file.boolean(kGroup, "Terminal");
    entry.gnomeAutostartOff = file.raw(kGroup, "X-GNOME-Autostart-enabled") == "false";
    entry.onlyShowIn = file.list(kGroup, "OnlyShowIn");
    entry.notShowIn = file.list(kGroup, "NotShowIn");
    return entry;
}

bool shownOnDesktops(const DesktopEntry& entry, const std::vector<std::string>& desktops) {
    if (!entry.onlyShowIn.empty() && !namesAny(entry.onlyShowIn, desktops))
        return false;
    return !namesAny(entry.notShowIn, desktops);
}

bool startsWithSession(const DesktopEntry& entry) {
    return !entry.hidden && !entry.gnomeAutostartOff;
}

std::string execWord(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        switch (c) {
        case '"':
        case '`':
        case '$': // the quoting's backslash, itself escaped for the key file
            quoted.append("\\\\").push_back(c);
            break;
        case '\\': // escaped for the quotes, then both for the key file
            quoted += "\\\\\\\\";
            break;
        case '%':
            quoted += "%%";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + "\"";
}

} // namespace hubora
