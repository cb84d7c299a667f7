#include "core/files.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/dir_listing.h"
#include "platform/file_ops.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace hubora {
namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

std::filesystem::path temporarySibling(const std::filesystem::path& path) {
    // Unique per write, so concurrent stores never share a temporary file.
    static std::atomic<unsigned long> counter{0};
    std::ostringstream name;
    name << '.' << path.filename().string() << '.'
         << std::hash<std::thread::id>{}(std::this_thread::get_id()) << '.' << counter.fetch_add(1)
         << kTemporarySuffix;
    return path.parent_path() / name.str();
}

} // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    return readWholeFile(path);
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = temporarySibling(path);
    std::error_code ec;
    if (!writeFile(temp, bytes)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    if (!replaceFile(temp, path)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

void removeStaleTemporaries(const std::filesystem::path& folder, std::chrono::milliseconds age) {
    const auto entries = listDirectory(folder, SIZE_MAX);
    if (!entries)
        return;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    for (const DirEntry& entry : *entries) {
        const bool ours = !entry.isDir && !entry.isLink && startsWith(entry.name, ".") &&
                          endsWith(entry.name, kTemporarySuffix);
        if (ours && entry.mtimeMs + static_cast<std::uint64_t>(age.count()) <=
                        static_cast<std::uint64_t>(now.count())) {
            std::error_code ec;
            std::filesystem::remove(folder / pathFromUtf8(entry.name), ec);
        }
    }
}

} // namespace hubora
