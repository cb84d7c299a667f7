#include "posix/other_user.h"

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hubora::test {
namespace {

// Runs in the forked child of a process with threads: system calls only, no allocation.
[[noreturn]] void clientAs(unsigned uid, std::uint16_t port, std::string_view request, int out) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const timeval wait{10, 0};
    // The groups go first: without root's rights they could no longer be dropped.
    if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
        ::setresuid(uid, uid, uid) != 0)
        ::_exit(1);
    // A socket belongs to the user who made it, whoever holds it later.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0 || ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0 ||
        ::connect(s, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 ||
        ::send(s, request.data(), request.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(request.size()))
        ::_exit(1);
    char buf[4096];
    ssize_t n;
    while ((n = ::recv(s, buf, sizeof buf, 0)) > 0) {
        if (::write(out, buf, static_cast<std::size_t>(n)) != n)
            ::_exit(1);
    }
    ::_exit(0);
}

} // namespace

bool canBecomeAnotherUser() {
    return ::geteuid() == 0;
}

std::string exchangeAs(unsigned uid, std::uint16_t port, std::string_view request) {
    int fds[2];
    if (::pipe(fds) != 0)
        return "(child failed)";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        clientAs(uid, port, request, fds[1]);
    }
    ::close(fds[1]);
    std::string answer;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0)
        answer.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return "(child failed)";
    return answer;
}

} // namespace hubora::test
