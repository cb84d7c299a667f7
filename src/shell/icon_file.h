#pragma once
// The program's icon as a Windows .ico file: the Start menu, Apps, the notification area and the
// windows of the installer all show this one picture.

#include <string>
#include <vector>

namespace hubora {

// The sizes the shell asks for: small icons at 100-250 % (16, 20, 24, 32, 40), large icons at
// 100-200 % (32, 48, 64), and the 256 px tile.
inline const std::vector<int> kProgramIconSizes = {16, 20, 24, 32, 40, 48, 64, 256};

// The drawing at every size of kProgramIconSizes.
std::string programIconFile();

} // namespace hubora
