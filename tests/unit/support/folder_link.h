#pragma once
// A link to a folder as the platform's users make them: a symbolic link on POSIX, a junction on
// Windows.

#include <filesystem>

namespace hubora::test {

bool makeFolderLink(const std::filesystem::path& link, const std::filesystem::path& target);

} // namespace hubora::test
