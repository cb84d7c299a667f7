#pragma once
// Process environment. Values that are not valid text count as unset.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

std::optional<std::string> getEnv(std::string_view name);

// One of the Windows folder variables (USERPROFILE, APPDATA, ProgramData). Windows has them;
// elsewhere a set variable is honoured too, and an unset one falls back to its nearest
// counterpart: $HOME for USERPROFILE, $XDG_CONFIG_HOME or ~/.config for APPDATA.
std::optional<std::string> folderVariable(std::string_view name);

// Full path of the running executable, as the system reports it.
std::optional<std::string> executablePath();
// The running process's id.
std::uint32_t ownProcessId();

// Where per-user application data lives when LOCALAPPDATA is not set: nothing on Windows (the
// agent then falls back to its working folder), $XDG_DATA_HOME or ~/.local/share elsewhere.
std::optional<std::string> defaultLocalDataBase();

} // namespace hubora
