#include "platform/program_search.h"

#include "core/paths.h"
#include "platform/env.h"

#include <algorithm>
#include <filesystem>

namespace hubora {
namespace {

bool isExecutableFile(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    using std::filesystem::perms;
    constexpr perms kAnyExec = perms::owner_exec | perms::group_exec | perms::others_exec;
    return !ec && std::filesystem::is_regular_file(status) &&
           (status.permissions() & kAnyExec) != perms::none;
}

} // namespace

std::optional<std::filesystem::path> findProgram(const std::string& program) {
    if (program.empty())
        return std::nullopt;
    const auto path = pathFromUtf8(program);
    if (path.is_absolute())
        return isExecutableFile(path) ? std::optional(path) : std::nullopt;
    const std::string searchPath = getEnv("PATH").value_or("");
    std::size_t start = 0;
    while (start <= searchPath.size()) {
        const auto end = std::min(searchPath.find(':', start), searchPath.size());
        const auto folder = pathFromUtf8(searchPath.substr(start, end - start));
        if (folder.is_absolute() && isExecutableFile(folder / path))
            return folder / path;
        start = end + 1;
    }
    return std::nullopt;
}

bool isProgramInstalled(const std::string& program) {
    return program.empty() || findProgram(program).has_value();
}

} // namespace hubora
