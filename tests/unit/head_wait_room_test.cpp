#include "server/head_wait_room.h"

#include "support/test_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace hubora {
namespace {

using namespace std::chrono_literals;

// A room whose hand-over is controlled by the test; rooms run for ever, so they are never freed.
struct Room {
    std::atomic<bool> accepting{true};
    std::atomic<int> handed{0};
    net::Socket listener = *net::listenLoopback(0, 16);
    HeadWaitRoom* room = new HeadWaitRoom(
        [this](net::Connection& c) {
            if (!accepting)
                return false;
            net::sendAll(c.socket, "taken");
            c.socket.close();
            ++handed;
            return true;
        },
        2, 1ms);

    Room() {
        std::thread([r = room] { r->run(); }).detach();
    }
    // A connected client whose server end is now in the room.
    net::Socket enter(std::chrono::milliseconds wait = 60s) {
        net::Socket client = *net::connectLoopback(*net::localPort(listener));
        room->add(net::connectionOf(*net::accept(listener)), HeadWaitRoom::Clock::now() + wait);
        return client;
    }
};

TEST(HeadWaitRoomTest, SpeakersAreHandedOverAndTheSilentClosedAtTheirDeadline) {
    static Room* r = new Room();
    net::Socket speaker = r->enter();
    net::Socket silent = r->enter(50ms);
    net::sendAll(speaker, "GET");
    EXPECT_EQ(test::readAll(speaker), "taken");
    EXPECT_EQ(test::readAll(silent), "");
    EXPECT_EQ(r->handed.load(), 1);
}

TEST(HeadWaitRoomTest, ARefusedHandOverWaitsAndAFullRoomClosesNewcomers) {
    static Room* r = new Room();
    r->accepting = false;
    net::Socket first = r->enter();
    net::Socket second = r->enter();
    net::Socket third = r->enter(); // the room holds two
    EXPECT_EQ(test::readAll(third), "");
    net::sendAll(first, "GET");
    net::sendAll(second, "GET");
    std::this_thread::sleep_for(20ms);
    r->accepting = true;
    EXPECT_EQ(test::readAll(first), "taken");
    EXPECT_EQ(test::readAll(second), "taken");
}

} // namespace
} // namespace hubora
