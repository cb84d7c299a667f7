#pragma once
// A desktop entry (a .desktop file) as Linux desktops read it: what the catalog shows, what
// launching runs and what autostart starts.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

// The agent speaks Korean, so a Korean name is preferred where an entry has one.
inline const std::vector<std::string> kKoreanLocales = {"ko_KR", "ko"};

struct DesktopEntry {
    std::string type; // "Application", "Link" or "Directory"
    std::string name; // in the first of the locales asked for that the entry has
    std::string exec; // the Exec line with its string escapes resolved, quoting left in
    std::string tryExec;
    std::string icon;
    bool noDisplay = false;
    bool hidden = false;
    bool terminal = false;
    // GNOME's own switch for a session start, beside Hidden: "false" turns it off.
    bool gnomeAutostartOff = false;
    std::vector<std::string> onlyShowIn;
    std::vector<std::string> notShowIn;
};

// Nothing when the text has no [Desktop Entry] group.
std::optional<DesktopEntry> parseDesktopEntry(std::string_view text,
                                              const std::vector<std::string>& locales);

// OnlyShowIn and NotShowIn against the desktops the session names ($XDG_CURRENT_DESKTOP): an
// OnlyShowIn list hides the entry unless one of them is in it, a NotShowIn list hides it if one
// of them is.
bool shownOnDesktops(const DesktopEntry& entry, const std::vector<std::string>& desktops);

// Whether the session starts the entry when it lies in an autostart folder: Hidden removes it,
// and GNOME's switch turns it off.
bool startsWithSession(const DesktopEntry& entry);

// One argument as an Exec value writes it: in double quotes with the quoting escapes, '%' doubled
// so no field code appears, and the key file's own escapes on top, so the line reads back as
// exactly this argument.
std::string execWord(std::string_view argument);

} // namespace hubora
