// Reading what a page sends up its statistics stream: only a pong that echoes the awaited ping
// counts, messages are passed over in any pieces, and a close frame or framing no client uses
// ends the reading.
#include "server/page_frames.h"

#include <gtest/gtest.h>

#include <string>

namespace hubora {
namespace {

// A client's frame: final, masked with a fixed key.
std::string clientFrame(unsigned char opcode, const std::string& payload, bool final = true) {
    const char mask[4] = {0x37, 0x7A, 0x01, 0x5C};
    std::string frame{static_cast<char>((final ? 0x80 : 0) | opcode)};
    if (payload.size() < 126) {
        frame += static_cast<char>(0x80 | payload.size());
    } else {
        const int bytes = payload.size() <= 0xFFFF ? 2 : 8;
        frame += static_cast<char>(0x80 | (bytes == 2 ? 126 : 127));
        for (int i = bytes - 1; i >= 0; --i)
            frame += static_cast<char>((payload.size() >> (8 * i)) & 0xFF);
    }
    frame.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i)
        frame += static_cast<char>(payload[i] ^ mask[i % 4]);
    return frame;
}

std::string pong(const std::string& payload) {
    return clientFrame(0xA, payload);
}

struct Case {
    const char* name;
    std::string bytes;
    bool reading; // take() keeps going
    bool answered;
};

TEST(PageFramesTest, OnlyTheAwaitedPongAnswersAndClosingOrBrokenFramingEnds) {
    std::string unmasked = pong("7");
    unmasked[1] = static_cast<char>(unmasked[1] & 0x7F);
    const Case cases[] = {
        {"the awaited pong", pong("7"), true, true},
        {"a pong for an older ping", pong("6"), true, false},
        {"an unsolicited empty pong", pong(""), true, false},
        {"a long message, then the pong", clientFrame(0x1, std::string(70000, 'm')) + pong("7"),
         true, true},
        {"a middling message, then the pong", clientFrame(0x1, std::string(300, 'm')) + pong("7"),
         true, true},
        {"a binary message in two pieces, then the pong",
         clientFrame(0x2, "ab", false) + clientFrame(0x0, "cd") + pong("7"), true, true},
        {"the page's own ping is passed over", clientFrame(0x9, "p") + pong("7"), true, true},
        {"a close frame", clientFrame(0x8, ""), false, false},
        {"an unmasked frame", unmasked, false, false},
        {"a control frame over 125 bytes", clientFrame(0xA, std::string(126, 'x')), false, false},
        {"a control frame in pieces", clientFrame(0xA, "7", false), false, false},
        {"an unknown kind of frame", clientFrame(0x3, "x"), false, false},
        {"nothing after the close counts", clientFrame(0x8, "") + pong("7"), false, false},
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {c.bytes.size(), std::size_t{1}, std::size_t{5}}) {
            PageFrames frames;
            frames.awaitPong("7");
            bool reading = true;
            for (std::size_t at = 0; at < c.bytes.size() && reading; at += piece)
                reading = frames.take(std::string_view(c.bytes).substr(at, piece));
            EXPECT_EQ(reading, c.reading) << c.name << ", pieces of " << piece;
            EXPECT_EQ(frames.answered(), c.answered) << c.name << ", pieces of " << piece;
        }
    }
}

TEST(PageFramesTest, NothingAwaitedCountsAsAnswered) {
    PageFrames frames;
    EXPECT_TRUE(frames.answered());
    frames.awaitPong("1");
    EXPECT_FALSE(frames.answered());
    EXPECT_TRUE(frames.take(pong("1")));
    EXPECT_TRUE(frames.answered());
}

} // namespace
} // namespace hubora
