#include "shell/installed_version.h"

#include "core/text.h"

namespace hubora {
namespace {

std::string_view folderOf(std::string_view path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
}

std::string_view withoutTrailingSlash(std::string_view path) {
    while (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.remove_suffix(1);
    return path;
}

} // namespace

void keepInstalledVersionCurrent(Registry& registry, const std::optional<std::string>& executable,
                                 std::string_view version) {
    if (!executable)
        return;
    const auto location = readText(registry, Hive::CurrentUser, kUninstallKey, "InstallLocation");
    if (!location || location->empty() ||
        !asciiEqualsIgnoringCase(withoutTrailingSlash(*location), folderOf(*executable)))
        return;
    if (readText(registry, Hive::CurrentUser, kUninstallKey, "DisplayVersion") == version)
        return;
    registry.writeValue(Hive::CurrentUser, kUninstallKey, "DisplayVersion",
                        RegistryValue::string(std::string(version)));
}

} // namespace hubora
