#pragma once
// Finding a named icon the way Linux desktops do: in the user's
// theme, the themes it inherits and hicolor, the size nearest the one asked for, then outside
// any theme.

#include "platform/freedesktop_places.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace hubora {

// The size the page's program tiles look best with.
constexpr int kAppIconSize = 48;

// The PNG or SVG file of the icon `icon` names: an absolute path is taken as it is (when it is a
// .png or .svg), a name is looked up in the themes.
std::optional<std::filesystem::path>
findIconFile(std::string_view icon, const FreedesktopPlaces& places, int size = kAppIconSize);

} // namespace hubora
