#pragma once
// Files and folders made to look untouched for a while, for the clean-up's age rule.

#include <filesystem>

namespace hubora::test {

// Sets the last write two days back, on a link itself rather than what it names; false when the
// system refused. Making entries in a folder changes it, so a folder is aged after its entries
// are made.
bool ageTwoDays(const std::filesystem::path& path);

} // namespace hubora::test
