#pragma once
// The program's icon as a Windows .ico file, built from the same drawing as the tray icon so
// that the Start menu, Apps & features and the notification area show one picture.

#include "platform/tray_host.h"

#include <string>
#include <vector>

namespace hubora {

// The sizes the shell asks for: small and large icons at 100-150 %, and the 256 px tile.
inline const std::vector<int> kProgramIconSizes = {16, 24, 32, 48, 256};

// An .ico holding each image: 32-bit bitmaps for the small sizes, which every reader knows, and
// PNG for 256 px, as the format allows and the shell expects there. Images are square.
std::string iconFile(const std::vector<TrayImage>& images);

// The tray drawing at every size of kProgramIconSizes.
std::string programIconFile();

} // namespace hubora
