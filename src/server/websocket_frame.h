#pragma once
// Server-to-client WebSocket frames: unmasked, each message one final frame.

#include <string>
#include <string_view>

namespace hubora {

std::string textFrame(std::string_view payload);
// A close frame without a status code.
std::string closeFrame();
// A ping; the page's WebSocket answers it with a pong carrying the same payload (at most 125
// bytes).
std::string pingFrame(std::string_view payload);

} // namespace hubora
