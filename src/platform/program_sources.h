#pragma once
// What the program routes read from the system: the Windows folder variables the catalog,
// browsing and recent files start from, the ANSI code page older shortcuts store their text in,
// the icon the shell associates with a file, and where a freedesktop.org desktop keeps its
// programs and icons.

#include "platform/freedesktop_places.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

class ProgramSources {
public:
    virtual ~ProgramSources() = default;

    // USERPROFILE, APPDATA or ProgramData (see folderVariable in platform/env.h).
    virtual std::optional<std::string> folderVariable(std::string_view name) = 0;
    virtual std::string decodeAnsi(std::string_view bytes) = 0;
    // PNG bytes, or nothing when the system has no icon for the file.
    virtual std::optional<std::string> associatedIconPng(std::string_view path) = 0;
    virtual FreedesktopPlaces freedesktopPlaces() = 0;
};

std::unique_ptr<ProgramSources> createSystemProgramSources();

} // namespace hubora
