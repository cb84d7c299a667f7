// Signatures checked with the system's own cryptography (CNG under Windows, libcrypto under
// POSIX), on fixed vectors made once with throw-away keys.
#include "platform/ecdsa_p256.h"

#include "core/base64.h"
#include "support/update_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace hubora::test {
namespace {

const std::string kMessage = "hubora-agent-update-v1\n0.1.2\n" + std::string(64, 'a');
constexpr std::string_view kSignature =
    "MEQCIC1l5HZoJH4bLai/"
    "nMh2meRUXHbvFlh9ki4OtMo+7xD6AiB7et4jAyYU5DntpDHET+ntCSAAjZDXmWkVoxPZ4qUdTg==";

std::string decoded(std::string_view base64) {
    return base64Decode(base64).value();
}

std::string bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

TEST(EcdsaP256, VerifiesTheMakersSignature) {
    EXPECT_TRUE(verifyEcdsaP256(decoded(kTestUpdateKey), decoded(kSignature), kMessage));
}

TEST(EcdsaP256, RefusesWhatTheKeyDidNotSign) {
    const std::string key = decoded(kTestUpdateKey);
    const std::string signature = decoded(kSignature);
    std::string flipped = signature;
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    const struct {
        const char* what;
        std::string key, signature, message;
    } cases[] = {
        {"another message", key, signature, kMessage + "0"},
        {"another version", key, signature,
         "hubora-agent-update-v1\n0.1.3\n" + std::string(64, 'a')},
        {"a changed signature", key, flipped, kMessage},
        {"another key's signature", key, decoded(kOtherKeysSignature), kMessage},
        {"another key", decoded(kOtherUpdateKey), signature, kMessage},
        {"r and s zero", key, bytes({0x30, 0x06, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00}), kMessage},
        {"no key", "", signature, kMessage},
        {"no signature", key, "", kMessage},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(verifyEcdsaP256(c.key, c.signature, c.message)) << c.what;
}

TEST(EcdsaP256, ReadsOnlyStrictSignatureDer) {
    const std::string good = decoded(kSignature);
    const std::string high(32, '\x80');
    const struct {
        const char* what;
        std::string der;
        bool ok;
    } cases[] = {
        {"as signed", good, true},
        {"small numbers", bytes({0x30, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02}), true},
        {"a zero that keeps r positive",
         bytes({0x30, 0x26, 0x02, 0x21, 0x00}) + high + bytes({0x02, 0x01, 0x01}), true},
        {"a byte after the sequence", good + '\0', false},
        {"a sequence cut short", good.substr(0, good.size() - 1), false},
        {"a wrong sequence length", bytes({0x30, 0x07, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02}), false},
        {"a negative r", bytes({0x30, 0x06, 0x02, 0x01, 0x80, 0x02, 0x01, 0x02}), false},
        {"a needless zero", bytes({0x30, 0x07, 0x02, 0x02, 0x00, 0x01, 0x02, 0x01, 0x02}), false},
        {"an empty integer", bytes({0x30, 0x05, 0x02, 0x00, 0x02, 0x01, 0x02}), false},
        {"r past 256 bits",
         bytes({0x30, 0x26, 0x02, 0x21, 0x01}) + high + bytes({0x02, 0x01, 0x01}), false},
        {"one integer", bytes({0x30, 0x03, 0x02, 0x01, 0x01}), false},
        {"not a sequence", bytes({0x31, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02}), false},
        {"a long-form length", bytes({0x30, 0x81, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02}),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p256SignatureValues(c.der).has_value(), c.ok) << c.what;

    const auto small = p256SignatureValues(bytes({0x30, 0x06, 0x02, 0x01, 0x01, 0x02, 0x01, 0x02}));
    ASSERT_TRUE(small);
    P256Pair expected{};
    expected[31] = 1;
    expected[63] = 2;
    EXPECT_EQ(*small, expected);
}

TEST(EcdsaP256, ReadsOnlyUncompressedP256Keys) {
    const std::string key = decoded(kTestUpdateKey);
    const auto point = p256PublicPoint(key);
    ASSERT_TRUE(point);
    EXPECT_TRUE(
        std::equal(point->begin(), point->end(), key.end() - 64,
                   [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));

    std::string compressed = key;
    compressed[26] = 0x02;
    std::string otherCurve = key; // the curve's object identifier ends 03 01 07 for P-256
    otherCurve[22] = 0x08;
    for (const std::string& bad :
         {compressed, otherCurve, key.substr(0, 90), key + '\0', std::string()})
        EXPECT_FALSE(p256PublicPoint(bad)) << bad.size();
}

} // namespace
} // namespace hubora::test
