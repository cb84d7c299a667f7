#include "apps/browse.h"

#include "core/json_writer.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/unicode_case.h"
#include "platform/dir_listing.h"
#include "platform/path_policy.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace hubora {
namespace {

struct PersonalFolder {
    std::string_view label;
    std::string_view subFolder;
};

constexpr PersonalFolder kDesktop{"바탕화면", "Desktop"};
constexpr PersonalFolder kDownloads{"다운로드", "Downloads"};
constexpr PersonalFolder kDocuments{"문서", "Documents"};
constexpr PersonalFolder kPictures{"사진", "Pictures"};

constexpr PersonalFolder kBrowseRoots[] = {kDesktop, kDownloads};
constexpr PersonalFolder kRecentFolders[] = {kDownloads, kDesktop, kDocuments, kPictures};

constexpr std::size_t kDefaultRecentLimit = 8;
constexpr std::size_t kMaxRecentLimit = 20;

std::filesystem::path personalFolder(std::string_view base, const PersonalFolder& folder) {
    return pathFromUtf8(base) / pathFromUtf8(folder.subFolder);
}

// A drive root "C:\" is shown as "C 드라이브"; other roots by their own text.
std::string rootName(const std::string& root) {
    if (root.size() == 3 && root.compare(1, 2, ":\\") == 0)
        return root.substr(0, 1) + " 드라이브";
    return root;
}

void addRoot(JsonArray& roots, std::string_view name, std::string_view path) {
    roots.object().member("name", name).member("path", path).member("isDir", true);
}

struct Listed {
    std::string name;
    std::string path;
    std::string key; // lower-case name, the sort key
};

void sortByName(std::vector<Listed>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Listed& a, const Listed& b) { return a.key < b.key; });
}

void addEntries(JsonArray& entries, const std::vector<Listed>& items, bool isDir) {
    for (const Listed& item : items)
        entries.object().member("isDir", isDir).member("name", item.name).member("path", item.path);
}

bool hiddenFromBrowse(std::string_view name) {
    return name.starts_with(".") || name.starts_with("$");
}

bool isProgramName(std::string_view name) {
    return asciiLower(pathToText(pathFromUtf8(name).extension())) == ".exe";
}

struct RecentFile {
    std::string name;
    std::string path;
    std::string dir;
    std::uint64_t mtime;
    std::uint64_t size;
};

// A folder that cannot be listed shows as an empty one.
std::vector<DirEntry> listOrEmpty(const std::filesystem::path& folder, std::size_t limit) {
    auto listed = listDirectory(folder, limit);
    return listed ? std::move(*listed) : std::vector<DirEntry>{};
}

bool leftOutOfRecent(const DirEntry& entry) {
    return entry.name.starts_with(".") || asciiLower(entry.name) == "desktop.ini" || entry.isDir ||
           entry.isLink;
}

// A personal folder's label for a file directly in it, else the name of the folder it lies in.
std::string recentLabel(std::string_view base, const std::filesystem::path& file) {
    for (const PersonalFolder& personal : kRecentFolders)
        if (file.parent_path() == personalFolder(base, personal))
            return std::string(personal.label);
    return pathToText(file.parent_path().filename());
}

// The desktop's recently used files, each once: a file the folders gave already takes the
// later of its two times. Only the newest uses are looked at, as many as one folder's entries.
void addRecentUses(std::vector<RecentFile>& files, std::vector<RecentUse> uses,
                   std::string_view base) {
    std::stable_sort(uses.begin(), uses.end(),
                     [](const RecentUse& a, const RecentUse& b) { return a.usedMs > b.usedMs; });
    uses.resize(std::min(uses.size(), kRecentEntriesPerFolder));
    for (const RecentUse& use : uses) {
        const auto path = pathFromUtf8(use.path);
        const std::string name = pathToText(path.filename());
        std::error_code ec;
        const auto status = std::filesystem::symlink_status(path, ec);
        if (ec || !std::filesystem::is_regular_file(status) || name.starts_with(".") ||
            !isUsablePath(use.path))
            continue;
        const auto same = std::find_if(files.begin(), files.end(),
                                       [&](const RecentFile& f) { return f.path == use.path; });
        if (same != files.end()) {
            same->mtime = std::max(same->mtime, use.usedMs);
            continue;
        }
        const auto size = std::filesystem::file_size(path, ec);
        files.push_back({name, use.path, recentLabel(base, path), use.usedMs, ec ? 0 : size});
    }
}

} // namespace

std::string browseRootsJson(const std::optional<std::string>& userProfile) {
    std::string out;
    JsonArray roots(out);
    for (const std::string& root : fileSystemRootCandidates())
        if (existsAt(pathFromUtf8(root)))
            addRoot(roots, rootName(root), root);
    if (userProfile)
        for (const PersonalFolder& folder : kBrowseRoots) {
            const auto path = personalFolder(*userProfile, folder);
            if (existsAt(path))
                addRoot(roots, folder.label, pathToText(path));
        }
    roots.close();
    return out;
}

std::optional<std::string> browseParent(std::string_view dir) {
    std::filesystem::path path = pathFromUtf8(dir);
    // "C:\Tools\" names the same folder as "C:\Tools".
    while (path.has_relative_path() && path.filename().empty())
        path = path.parent_path();
    if (!path.has_relative_path())
        return std::nullopt;
    return pathToText(path.parent_path());
}

std::string browseFolderJson(std::string_view dir) {
    const std::filesystem::path folder = pathFromUtf8(dir);
    std::vector<Listed> folders, programs;
    // A share, or a path with a control character in it, is answered like a folder that cannot
    // be listed: nothing is ever asked of it.
    const auto listed =
        isUsablePath(dir) ? listOrEmpty(folder, kBrowseEntries) : std::vector<DirEntry>{};
    for (const DirEntry& entry : listed) {
        if (hiddenFromBrowse(entry.name))
            continue;
        auto& list = entry.isDir ? folders : programs;
        if (!entry.isDir && !isProgramName(entry.name))
            continue;
        list.push_back(
            {entry.name, pathToText(folder / pathFromUtf8(entry.name)), unicodeLower(entry.name)});
    }
    sortByName(folders);
    sortByName(programs);
    std::string out;
    JsonObject listing(out);
    listing.member("cwd", dir);
    {
        JsonArray entries = listing.array("entries");
        addEntries(entries, folders, true);
        addEntries(entries, programs, false);
    }
    listing.member("parent", browseParent(dir));
    listing.close();
    return out;
}

std::size_t recentLimit(const std::optional<std::string>& value) {
    const auto number = value ? parseUnsigned(*value) : std::nullopt;
    if (!number)
        return kDefaultRecentLimit;
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(*number, 1, kMaxRecentLimit));
}

std::string recentFilesJson(const std::optional<std::string>& userProfile, std::size_t limit,
                            std::vector<RecentUse> uses) {
    const std::string base = userProfile.value_or("");
    std::string out;
    JsonObject recent(out);
    std::vector<RecentFile> files;
    {
        JsonArray folders = recent.array("folders");
        for (const PersonalFolder& personal : kRecentFolders) {
            const auto folder = personalFolder(base, personal);
            std::error_code ec;
            if (!std::filesystem::is_directory(folder, ec))
                continue;
            folders.object().member("name", personal.label).member("path", pathToText(folder));
            for (const DirEntry& entry : listOrEmpty(folder, kRecentEntriesPerFolder))
                if (!leftOutOfRecent(entry))
                    files.push_back({entry.name, pathToText(folder / pathFromUtf8(entry.name)),
                                     std::string(personal.label), entry.mtimeMs, entry.size});
        }
    }
    addRecentUses(files, std::move(uses), base);
    std::stable_sort(files.begin(), files.end(),
                     [](const RecentFile& a, const RecentFile& b) { return a.mtime > b.mtime; });
    files.resize(std::min(files.size(), limit));
    {
        JsonArray listed = recent.array("files");
        for (const RecentFile& f : files)
            listed.object()
                .member("name", f.name)
                .member("path", f.path)
                .member("dir", f.dir)
                .member("mtime", f.mtime)
                .member("size", f.size);
    }
    recent.close();
    return out;
}

} // namespace hubora
