#pragma once
// A desktop entry's Exec line turned into the program and its arguments, with freedesktop.org's
// quoting and field codes. Nothing here is ever handed to a shell.

#include "core/desktop_entry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

// The program (argv[0]) and its arguments, launched with no files: %f %F %u %U expand to
// nothing, %i to "--icon" and the icon, %c to the name, %k to `entryFile`, %% to %. Nothing when
// the line is empty, has an unknown field code or an unclosed quote.
std::optional<std::vector<std::string>> execArguments(const DesktopEntry& entry,
                                                      std::string_view entryFile);

} // namespace hubora
