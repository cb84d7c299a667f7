#include "platform/icon_extractor.h"

namespace hubora {

// Desktop icon themes map MIME types, not programs, and a .exe means nothing here: the page
// shows its own fallback icon.
std::optional<std::string> extractAssociatedIconPng(std::string_view) {
    return std::nullopt;
}

} // namespace hubora
