#pragma once

#include <cstdint>
#include <string>

namespace hubora {

// Where the agent serves its start page: "http://127.0.0.1:<port>", no trailing slash.
inline std::string pageAddress(std::uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port);
}

} // namespace hubora
