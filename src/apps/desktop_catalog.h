#pragma once
// The programs of a freedesktop.org desktop: its desktop entries, each listed under its name
// with the path of its .desktop file, which launching and the icon route take back.

#include "apps/app_catalog.h"
#include "core/desktop_entry.h"
#include "platform/freedesktop_places.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hubora {

// Appends the entries a menu would show. Of entries with the same desktop file ID (the path
// below "applications" with '/' as '-') the one in the earliest folder counts, so a user's
// copy, hidden or not, overrides the system's.
void scanDesktopEntries(const FreedesktopPlaces& places, std::vector<AppEntry>& entries);

// The entry at `file` when it lies in one of the application folders: only those are the
// desktop's programs, while a .desktop file elsewhere (a download) is a document.
std::optional<DesktopEntry> applicationEntryAt(const FreedesktopPlaces& places,
                                               const std::filesystem::path& file);

// The PNG or SVG picture of the icon the application entry at `file` names; nothing for any
// other file, a missing icon or one of another kind.
std::optional<std::string> applicationIconImage(const FreedesktopPlaces& places,
                                                const std::filesystem::path& file);

} // namespace hubora
