#pragma once
// What a freedesktop.org session starts: the desktop entries of its autostart folders, the
// user's folder first and then the system's. Of files with the same name the earliest folder's
// counts, so a copy in the user's folder overrides a system entry; a copy that says Hidden=true
// is how a system entry is switched off for one user, as the system's file is not the user's to
// change.

#include "core/desktop_entry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct AutostartFile {
    std::string id; // the file name
    std::string text;
};

// One folder's .desktop files in the order they were listed.
using AutostartFolder = std::vector<AutostartFile>;

struct AutostartItem {
    std::string id;
    // What the session would start: the first of the id's files with an Exec line, so a user's
    // copy that only says Hidden=true still shows the program it hides.
    DesktopEntry entry;
    bool enabled = true; // whether the id's first file lets the session start it
    bool system = false; // a system folder has the id, whatever the user's folder holds
};

// Tells whether the program a TryExec key names is installed.
using ProgramCheck = std::function<bool(const std::string& tryExec)>;

// The entries of `folders` (the user's first) that the session in `desktops` would consider:
// applications with an Exec line, meant for these desktops, their TryExec program installed. The
// user's own entries come first, then the system's, each by file name, so an entry keeps its
// place when it is switched.
std::vector<AutostartItem> autostartItems(const std::vector<AutostartFolder>& folders,
                                          const std::vector<std::string>& desktops,
                                          const ProgramCheck& installed);

// A plain .desktop file name: nothing that could lead out of the folder it is joined to.
bool isAutostartFileId(std::string_view id);

// What switching the entry `id` on or off does to the user's folder.
struct AutostartSwitch {
    enum class Kind {
        Unknown,   // no folder has the id
        Unchanged, // the session already does what is asked, with no file of the user's
        Write,     // `userText` becomes the user's file of that name
    };
    Kind kind = Kind::Unknown;
    std::string userText;
};

// The user's own file is switched in place; a system entry through a copy of it. Switching on
// also undoes GNOME's switch, which would otherwise keep the entry off.
AutostartSwitch switchAutostart(const std::vector<AutostartFolder>& folders, std::string_view id,
                                bool on);

} // namespace hubora
