#include "platform/path_policy.h"

#include "core/text.h"

namespace hubora {

bool isUsablePath(std::string_view path) {
    return !hasAsciiControl(path) && !isNetworkOrDevicePath(path);
}

} // namespace hubora
