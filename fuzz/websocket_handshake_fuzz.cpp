// The opening handshake of the statistics stream over arbitrary heads.
#include "server/request_head.h"
#include "server/websocket_handshake.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view head(reinterpret_cast<const char*>(data), size);
    const auto key = hubora::upgradeKey(hubora::parseRequestHead(head));
    if (!key)
        return 0;
    const std::string answer = hubora::switchingProtocolsAnswer(*key);
    // The key must never reach the answer as anything but its digest.
    if (!answer.starts_with("HTTP/1.1 101 ") || !answer.ends_with("\r\n\r\n") ||
        answer.find("\r\n\r\n") != answer.size() - 4)
        __builtin_trap();
    return 0;
}
