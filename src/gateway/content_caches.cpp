#include "gateway/content_caches.h"

namespace hubora {

SharedText shareText(std::string text) {
    // A text built by appending may hold up to twice its bytes; the kept copy holds its bytes.
    text.shrink_to_fit();
    return std::make_shared<const std::string>(std::move(text));
}

} // namespace hubora
