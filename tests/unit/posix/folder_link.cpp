#include "support/folder_link.h"

namespace hubora::test {

bool makeFolderLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    std::error_code ec;
    std::filesystem::create_directory_symlink(target, link, ec);
    return !ec;
}

} // namespace hubora::test
