#include "platform/entry_point.h"

#include <cstdio>
#include <cstdlib>

int main() {
    const int code = hubora::runAgent([](std::uint16_t port) {
        std::printf("Hubora agent serving http://127.0.0.1:%u/\n", static_cast<unsigned>(port));
        std::fflush(stdout);
    });
    // Detached threads still use the shared state: leave without running destructors.
    std::fflush(stdout);
    std::_Exit(code);
}
