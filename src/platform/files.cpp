#include "platform/files.h"

#include "core/paths.h"
#include "core/text.h"
#include "platform/dir_listing.h"
#include "platform/file_ops.h"

#include <atomic>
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

// `onDisk` waits until the bytes are on the disk, so that a rename that follows can never leave
// an empty or partial file behind after a power cut.
bool writePrivateFile(const std::filesystem::path& path, std::string_view bytes, bool onDisk) {
    std::string error;
    const auto file = NewFile::create(path, NewFile::Mode::Private, error);
    return file && file->write(bytes, error) && (!onDisk || file->flushToDisk());
}

} // namespace

std::optional<std::string> readFile(const std::filesystem::path& path) {
    return readWholeFile(path);
}

bool writeFile(const std::filesystem::path& path, std::string_view bytes) {
    return writePrivateFile(path, bytes, false);
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = temporarySibling(path);
    std::error_code ec;
    if (!writePrivateFile(temp, bytes, true)) {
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
        const bool ours = !entry.isDir && !entry.isLink && entry.name.starts_with(".") &&
                          entry.name.ends_with(kTemporarySuffix);
        if (ours && entry.mtimeMs + static_cast<std::uint64_t>(age.count()) <=
                        static_cast<std::uint64_t>(now.count())) {
            std::error_code ec;
            std::filesystem::remove(folder / pathFromUtf8(entry.name), ec);
        }
    }
}

} // namespace hubora
