#include "core/files.h"

#include "platform/file_ops.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

namespace hubora {
namespace {

std::filesystem::path temporarySibling(const std::filesystem::path& path) {
    // Unique per write, so concurrent stores never share a temporary file.
    static std::atomic<unsigned long> counter{0};
    std::ostringstream name;
    name << '.' << path.filename().string() << '.' << std::hash<std::thread::id>{}(
                                                          std::this_thread::get_id())
         << '.' << counter.fetch_add(1) << ".tmp";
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

} // namespace hubora
