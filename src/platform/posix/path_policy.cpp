#include "platform/path_policy.h"

namespace hubora {

bool isNetworkOrDevicePath(std::string_view) {
    return false;
}

} // namespace hubora
