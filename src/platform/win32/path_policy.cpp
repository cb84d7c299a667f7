#include "platform/path_policy.h"

#include "core/paths.h"

namespace hubora {

bool isNetworkOrDevicePath(std::string_view path) {
    return isWindowsNetworkOrDevicePath(path);
}

} // namespace hubora
