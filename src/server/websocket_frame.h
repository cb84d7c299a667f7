#pragma once
// Server-to-client WebSocket frames: unmasked, each message one final frame.

#include <string>
#include <string_view>

namespace hubora {

std::string textFrame(std::string_view payload);
// A close frame without a status code.
std::string closeFrame();

} // namespace hubora
