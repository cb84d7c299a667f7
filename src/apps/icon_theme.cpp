#include "apps/icon_theme.h"

#include "core/key_file.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/file_ops.h"

#include <climits>
#include <set>

namespace hubora {
namespace {

// XPM, the third kind icon themes hold, is nothing a browser shows.
constexpr std::string_view kExtensions[] = {".png", ".svg"};
constexpr std::string_view kFallbackTheme = "hicolor";
// Themes inherit in chains a few long; a cycle or a deep chain stops here.
constexpr std::size_t kMostThemes = 16;

// One folder of a theme's index, as its section describes it.
struct IconFolder {
    std::string path;
    int size = 0;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    std::string type = "Threshold";
};

int number(const KeyFile& index, const std::string& group, std::string_view key, int fallback) {
    const auto value = parseUnsigned(index.raw(group, key).value_or(""));
    return value && *value <= INT_MAX ? static_cast<int>(*value) : fallback;
}

std::vector<IconFolder> indexFolders(const KeyFile& index) {
    std::vector<IconFolder> folders;
    for (const std::string& path : index.list("Icon Theme", "Directories", ',')) {
        IconFolder folder{path};
        folder.size = number(index, path, "Size", 0);
        // Folders for high-density screens hold icons at several times their size.
        if (folder.size == 0 || number(index, path, "Scale", 1) != 1)
            continue;
        folder.minSize = number(index, path, "MinSize", folder.size);
        folder.maxSize = number(index, path, "MaxSize", folder.size);
        folder.threshold = number(index, path, "Threshold", 2);
        folder.type = index.string(path, "Type").value_or("Threshold");
        folders.push_back(std::move(folder));
    }
    return folders;
}

// How far the folder's icons are from the size asked for, measured as icon themes define it
// (DirectorySizeDistance); 0 is a match.
int sizeDistance(const IconFolder& folder, int size) {
    if (folder.type == "Fixed")
        return std::abs(folder.size - size);
    const int low = folder.type == "Scalable" ? folder.minSize : folder.size - folder.threshold;
    const int high = folder.type == "Scalable" ? folder.maxSize : folder.size + folder.threshold;
    if (size < low)
        return low - size;
    return size > high ? size - high : 0;
}

bool isFile(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::filesystem::path> iconIn(const std::filesystem::path& folder,
                                            std::string_view name) {
    for (const std::string_view extension : kExtensions) {
        auto path = folder / pathFromUtf8(std::string(name) + std::string(extension));
        if (isFile(path))
            return path;
    }
    return std::nullopt;
}

struct ThemeLookup {
    std::string_view name;
    int size;
    const FreedesktopPlaces& places;
    std::set<std::string> visited;
};

std::optional<KeyFile> themeIndex(const FreedesktopPlaces& places, const std::string& theme) {
    for (const auto& base : places.iconFolders)
        if (const auto text = readWholeFile(base / pathFromUtf8(theme) / "index.theme"))
            return KeyFile::parse(*text);
    return std::nullopt;
}

// The nearest size in one theme; then its parents, depth first, the order desktops look in.
std::optional<std::filesystem::path> lookInTheme(ThemeLookup& lookup, const std::string& theme) {
    if (lookup.visited.size() >= kMostThemes || !lookup.visited.insert(theme).second)
        return std::nullopt;
    const auto index = themeIndex(lookup.places, theme);
    if (!index)
        return std::nullopt;
    std::optional<std::filesystem::path> best;
    int bestDistance = INT_MAX;
    for (const IconFolder& folder : indexFolders(*index)) {
        const int distance = sizeDistance(folder, lookup.size);
        if (distance >= bestDistance)
            continue;
        for (const auto& base : lookup.places.iconFolders) {
            if (auto found =
                    iconIn(base / pathFromUtf8(theme) / pathFromUtf8(folder.path), lookup.name)) {
                best = std::move(found);
                bestDistance = distance;
                break;
            }
        }
        if (bestDistance == 0)
            return best;
    }
    if (best)
        return best;
    for (const std::string& parent : index->list("Icon Theme", "Inherits", ','))
        if (auto found = lookInTheme(lookup, parent))
            return found;
    return std::nullopt;
}

bool hasIconExtension(const std::filesystem::path& path) {
    const std::string extension = asciiLower(pathToText(path.extension()));
    return extension == ".png" || extension == ".svg";
}

// A name, not a path: it must not climb out of the theme folders.
bool isPlainName(std::string_view icon) {
    return !icon.empty() && icon.find('/') == icon.npos && icon != "." && icon != "..";
}

} // namespace

std::optional<std::filesystem::path> findIconFile(std::string_view icon,
                                                  const FreedesktopPlaces& places, int size) {
    const auto asPath = pathFromUtf8(icon);
    if (asPath.is_absolute())
        return hasIconExtension(asPath) && isFile(asPath) ? std::optional(asPath) : std::nullopt;
    if (!isPlainName(icon))
        return std::nullopt;
    ThemeLookup lookup{icon, size, places, {}};
    std::vector<std::string> themes = places.iconThemes;
    themes.emplace_back(kFallbackTheme);
    for (const std::string& theme : themes)
        if (auto found = lookInTheme(lookup, theme))
            return found;
    for (const auto& folder : places.pixmapFolders)
        if (auto found = iconIn(folder, icon))
            return found;
    return std::nullopt;
}

} // namespace hubora
