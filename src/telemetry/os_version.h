#pragma once
// The operating-system name shown on the start page.

#include "platform/system_info.h"

#include <string>

namespace hubora {

// The product name; Windows 11 still records a "Windows 10 ..." product name, so from build
// 22000 on "Windows 10 " reads "Windows 11 ". Empty without a product name.
std::string osVersionText(const OsRelease& release);

} // namespace hubora
