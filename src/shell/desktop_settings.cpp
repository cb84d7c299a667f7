#include "shell/desktop_settings.h"

#include "platform/agent_log.h"
#include "platform/env.h"
#include "platform/files.h"

namespace hubora {

bool isAutostartEnabled(Registry& registry) {
    return readText(registry, Hive::CurrentUser, kRunKey, kAutostartValue).has_value();
}

void setAutostart(Registry& registry, bool on) {
    setAutostart(registry, on, executablePath());
}

void setAutostart(Registry& registry, bool on, const std::optional<std::string>& executable) {
    if (!registry.createKey(Hive::CurrentUser, kRunKey)) {
        logWarning("autostart", "the Run key could not be opened; autostart unchanged");
        return;
    }
    logInfo("autostart", on ? "turned on" : "turned off");
    if (!on) {
        registry.deleteValue(Hive::CurrentUser, kRunKey, kAutostartValue);
        return;
    }
    if (executable)
        registry.writeValue(Hive::CurrentUser, kRunKey, kAutostartValue,
                            RegistryValue::string("\"" + *executable + "\""));
}

bool isTrayHidden(const DataDir& dataDir) {
    std::error_code ec;
    return std::filesystem::exists(dataDir.file(kTrayHiddenFile), ec);
}

void setTrayHidden(const DataDir& dataDir, bool hidden) {
    const auto flag = dataDir.file(kTrayHiddenFile);
    if (hidden) {
        writeFile(flag, "1");
        return;
    }
    std::error_code ec;
    std::filesystem::remove(flag, ec);
}

bool isOnWord(std::string_view value) {
    return value == "true" || value == "1";
}

} // namespace hubora
