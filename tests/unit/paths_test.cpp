#include "core/paths.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(PathsTest, WindowsNetworkAndDeviceForms) {
    for (std::string_view path :
         {"\\\\server\\share\\a.exe", "//server/share", "\\/server/x", "\\\\?\\UNC\\server\\share",
          "\\\\?\\C:\\Windows", "\\\\.\\PhysicalDrive0", "\\??\\UNC\\server\\share", "//"})
        EXPECT_TRUE(isWindowsNetworkOrDevicePath(path)) << path;
    for (std::string_view path : {"C:\\Users\\me\\a.exe", "C:/Users", "\\Windows", "/home/me",
                                  "relative\\\\x", "\\?", "", "?\\\\x"})
        EXPECT_FALSE(isWindowsNetworkOrDevicePath(path)) << path;
}

} // namespace
} // namespace hubora
