#pragma once
// The program's icon as a Windows .ico file, built from the same drawing as the tray icon so
// that the Start menu, Apps & features and the notification area show one picture.

#include "platform/tray_host.h"

#include <string>
#include <vector>

namespace hubora {

// The sizes the shell asks for: small and large icons at 100-150 %, and the 256 px tile.
inline const std::vector<int> kProgramIconSizes = {16, 24, 32, 48, 256};

// The tray drawing at every size of kProgramIconSizes.
std::string programIconFile();

} // namespace hubora
