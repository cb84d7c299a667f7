#include "core/base64.h"
#include "server/websocket_accept.h"
#include "server/websocket_frame.h"
#include "server/websocket_handshake.h"

#include <gtest/gtest.h>

#include <string>

namespace hubora {
namespace {

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += kDigits[(static_cast<unsigned char>(c) >> 4) & 0xF];
        out += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return out;
}

TEST(WebSocketAcceptTest, Sha1MatchesThePublishedVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopq"
         "rlmnopqrsmnopqrstnopqrstu",
         "a49b2446a02c645bf419f995b67091253a04a259"},
        // 55 bytes still fit the length into one block, 56 need a second
        {std::string(55, 'a'), "c1c8bbdc22796e28c0e15163d20899b65621d65a"},
        {std::string(56, 'a'), "c2db330f6083854c99d4b5bfb6e8f29f201be699"},
    };
    for (const auto& [input, digest] : cases)
        EXPECT_EQ(hex(sha1Digest(input)), digest) << input.size();
}

TEST(WebSocketAcceptTest, Base64MatchesThePublishedVectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [input, encoded] : cases)
        EXPECT_EQ(base64Encode(input), encoded);
    EXPECT_EQ(base64Encode(std::string("\xfb\xff\xbf", 3)), "+/+/");
}

TEST(WebSocketAcceptTest, AcceptValueOfTheSampleHandshake) {
    EXPECT_EQ(websocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

TEST(WebSocketFrameTest, FramesAreFinalUnmaskedAndSizedByLength) {
    const std::pair<std::size_t, std::string> cases[] = {
        {0, "\x81\x00"},
        {125, "\x81\x7d"},
        {126, std::string("\x81\x7e\x00\x7e", 4)},
        {65535, "\x81\x7e\xff\xff"},
        {65536, std::string("\x81\x7f\x00\x00\x00\x00\x00\x01\x00\x00", 10)},
    };
    for (const auto& [size, head] : cases) {
        const std::string payload(size, 'p');
        EXPECT_EQ(textFrame(payload),
                  std::string(head.data(), size == 0 ? 2 : head.size()) + payload)
            << size;
    }
    EXPECT_EQ(closeFrame(), std::string("\x88\x00", 2));
}

const std::string kUpgradeHead = "GET /v1/stats?x=1 HTTP/1.1\r\n"
                                 "Host: 127.0.0.1:8765\r\n"
                                 "Upgrade: websocket\r\n"
                                 "Connection: keep-alive, Upgrade\r\n"
                                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                 "origin: https://Start.Hubora.App\r\n"
                                 "Origin: https://second.example\r\n"
                                 "Sec-WebSocket-Version: 13\r\n\r\n";

std::optional<std::string> keyOf(std::string_view head) {
    return upgradeKey(parseRequestHead(head));
}

TEST(WebSocketHandshakeTest, AcceptsABrowserUpgrade) {
    const auto key = keyOf(kUpgradeHead);
    ASSERT_TRUE(key);
    EXPECT_EQ(*key, "dGhlIHNhbXBsZSBub25jZQ==");
    EXPECT_EQ(switchingProtocolsAnswer(*key),
              "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
              "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n");
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(WebSocketHandshakeTest, ToleratedVariations) {
    const std::pair<const char*, const char*> cases[] = {
        {"HTTP/1.1", "HTTP/2.0"},
        {"Upgrade: websocket", "UPGRADE: WebSocket"},
        {"keep-alive, Upgrade", "upgrade"},
        {"Sec-WebSocket-Version: 13", "sec-websocket-version:13"},
        {"origin: https://Start.Hubora.App\r\n", ""},
    };
    for (const auto& [from, to] : cases)
        EXPECT_TRUE(keyOf(replaced(kUpgradeHead, from, to))) << to;
}

TEST(WebSocketHandshakeTest, RefusesWhatIsNoUpgrade) {
    const std::pair<const char*, const char*> cases[] = {
        {"GET /v1/stats", "POST /v1/stats"},
        {"HTTP/1.1\r\n", "HTTP/1.0\r\n"},
        {"HTTP/1.1\r\n", "HTTP/1.+1\r\n"},
        {"HTTP/1.1\r\n", "\r\n"},
        {"Upgrade: websocket", "Upgrade: h2c"},
        {"keep-alive, Upgrade", "keep-alive"},
        {"Sec-WebSocket-Version: 13", "Sec-WebSocket-Version: 8"},
        {"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", "Sec-WebSocket-Key:"},
        {"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==", "X-Key: 1"},
        {"Host: 127.0.0.1:8765", "no colon here"},
    };
    for (const auto& [from, to] : cases)
        EXPECT_FALSE(keyOf(replaced(kUpgradeHead, from, to))) << to;
    EXPECT_FALSE(keyOf(""));
}

} // namespace
} // namespace hubora
