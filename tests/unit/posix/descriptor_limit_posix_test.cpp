// At the real descriptor limit: accept4 fails with EMFILE while a connection waits, and the
// acceptor still answers its doorbell; a freed descriptor lets the connection in. Run in a child
// process, whose limit can be lowered without harming the rest of the run. Start-up lifts the
// soft limit to the hard one.
#include "platform/net.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace hubora::net {
namespace {

using namespace std::chrono_literals;

// Exit codes of the child: 0 when every step went as it should, else the first that did not.
int acceptAtTheLimit() {
    startup();
    auto listener = listenLoopback(0, 16);
    if (!listener)
        return 10;
    shareListener(*listener, 5000ms, 5000ms);
    Doorbell bell;
    Acceptor acceptor(*listener, bell, 5000ms, 5000ms);
    auto client = connectLoopback(*localPort(*listener));
    if (!client || !sendAll(*client, "GET / HTTP/1.1\r\n\r\n"))
        return 11;
    // Every descriptor taken: the limit is lowered to just above one more opened now, and any
    // free below it are filled.
    std::vector<int> fillers{::open("/dev/null", O_RDONLY | O_CLOEXEC)};
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = static_cast<rlim_t>(fillers.front()) + 1;
    if (fillers.front() < 0 || ::setrlimit(RLIMIT_NOFILE, &files) != 0)
        return 12;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        fillers.push_back(fd);
    Connection conn;
    if (acceptor.accept(conn, 200ms) != Acceptor::Outcome::TimedOut)
        return 1; // before the fix: Failed at once
    bell.ring();
    if (acceptor.accept(conn, 5000ms) != Acceptor::Outcome::Rang)
        return 2;
    ::close(fillers.back());
    if (acceptor.accept(conn, 5000ms) != Acceptor::Outcome::Accepted)
        return 3;
    return 0;
}

TEST(DescriptorLimitTest, AtTheLimitTheAcceptorAnswersItsDoorbellAndWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(acceptAtTheLimit()), ::testing::ExitedWithCode(0), "");
}

TEST(DescriptorLimitTest, StartUpLiftsTheSoftLimitToTheHardOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto lifted = [] {
        rlimit files{};
        ::getrlimit(RLIMIT_NOFILE, &files);
        if (files.rlim_max == RLIM_INFINITY || files.rlim_max < 64)
            std::_Exit(0); // nothing to show here
        files.rlim_cur = 32;
        ::setrlimit(RLIMIT_NOFILE, &files);
        startup();
        rlimit after{};
        ::getrlimit(RLIMIT_NOFILE, &after);
        std::_Exit(after.rlim_cur == files.rlim_max ? 0 : 1);
    };
    EXPECT_EXIT(lifted(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace hubora::net
