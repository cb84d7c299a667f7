// Sends the bytes of standard input to 127.0.0.1:<port> and writes the answer to standard output
// (only its body with --body). scripts/test talks to the Windows agent under Wine through it:
// the agent answers its API only to processes of its own user, and a Linux program is none.
#include "platform/net.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const bool bodyOnly = argc > 2 && std::string_view(argv[2]) == "--body";
    // Bytes pass through unchanged, never as text with CR LF line ends.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    std::string request;
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0)
        request.append(buf, n);
    hubora::net::startup();
    auto socket = hubora::net::connectLoopback(static_cast<std::uint16_t>(std::atoi(argv[1])));
    if (!socket || !hubora::net::sendAll(*socket, request))
        return 1;
    hubora::net::setTimeouts(*socket, std::chrono::seconds(10), std::chrono::seconds(10));
    std::string answer;
    long got;
    while ((got = hubora::net::receive(*socket, buf, sizeof buf)) > 0)
        answer.append(buf, static_cast<std::size_t>(got));
    const std::size_t headEnd = answer.find("\r\n\r\n");
    const std::string_view out =
        bodyOnly ? std::string_view(answer).substr(headEnd == std::string::npos ? answer.size()
                                                                                : headEnd + 4)
                 : std::string_view(answer);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
