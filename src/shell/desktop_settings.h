#pragma once
// The two desktop settings: start with Windows (a value under the user's Run key) and the tray
// icon hidden (a flag file in the data folder). Nothing is cached: each look reads the store.
// Failures to change either are ignored; the next look tells what really happened.

#include "platform/data_dir.h"
#include "platform/registry.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

inline constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr std::string_view kAutostartValue = "HuboraAgent";
inline constexpr std::string_view kTrayHiddenFile = "tray_hidden";

// On exactly when the value exists and is text, whatever program it names.
bool isAutostartEnabled(Registry& registry);
// On: the running executable's path in double quotes; nothing is written without a path.
void setAutostart(Registry& registry, bool on);
void setAutostart(Registry& registry, bool on, const std::optional<std::string>& executable);

bool isTrayHidden(const DataDir& dataDir);
void setTrayHidden(const DataDir& dataDir, bool hidden);

// "true" and "1" switch on; any other value, whatever its case, switches off.
bool isOnWord(std::string_view value);

} // namespace hubora
