#include "platform/ecdsa_p256.h"

#include <algorithm>

namespace hubora {
namespace {

// SEQUENCE { SEQUENCE { id-ecPublicKey, prime256v1 }, BIT STRING (no unused bits) }, followed
// by the uncompressed point's tag 04.
constexpr std::uint8_t kP256SpkiPrefix[] = {0x30, 0x59, 0x30, 0x13, 0x06, 0x07, 0x2a, 0x86, 0x48,
                                            0xce, 0x3d, 0x02, 0x01, 0x06, 0x08, 0x2a, 0x86, 0x48,
                                            0xce, 0x3d, 0x03, 0x01, 0x07, 0x03, 0x42, 0x00, 0x04};
constexpr std::size_t kCoordinate = 32;

constexpr std::uint8_t kSequence = 0x30;
constexpr std::uint8_t kInteger = 0x02;

std::uint8_t byteAt(std::string_view bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

// Reads one INTEGER at `at` (short-form length) into the 32 bytes at `out`, right-aligned; moves
// `at` past it.
bool readInteger(std::string_view der, std::size_t& at, std::uint8_t* out) {
    if (at + 2 > der.size() || byteAt(der, at) != kInteger)
        return false;
    const std::size_t length = byteAt(der, at + 1);
    const std::size_t start = at + 2;
    if (length == 0 || length > kCoordinate + 1 || start + length > der.size())
        return false;
    std::string_view value = der.substr(start, length);
    // Negative numbers, and a leading zero the next byte does not need, are not DER.
    if (byteAt(value, 0) & 0x80)
        return false;
    if (value.size() > 1 && byteAt(value, 0) == 0 && !(byteAt(value, 1) & 0x80))
        return false;
    if (value.size() == kCoordinate + 1) {
        if (byteAt(value, 0) != 0)
            return false;
        value.remove_prefix(1);
    }
    std::copy(value.begin(), value.end(), out + (kCoordinate - value.size()));
    at = start + length;
    return true;
}

} // namespace

std::optional<P256Pair> p256PublicPoint(std::string_view spkiDer) {
    constexpr std::size_t prefix = sizeof kP256SpkiPrefix;
    if (spkiDer.size() != prefix + 2 * kCoordinate ||
        !std::equal(kP256SpkiPrefix, kP256SpkiPrefix + prefix, spkiDer.begin(),
                    [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
        return std::nullopt;
    P256Pair point{};
    std::copy(spkiDer.begin() + prefix, spkiDer.end(), point.begin());
    return point;
}

std::optional<P256Pair> p256SignatureValues(std::string_view der) {
    // Two integers of at most 33 bytes always fit a short-form length.
    if (der.size() < 2 || byteAt(der, 0) != kSequence ||
        static_cast<std::size_t>(byteAt(der, 1)) != der.size() - 2)
        return std::nullopt;
    P256Pair rs{};
    std::size_t at = 2;
    if (!readInteger(der, at, rs.data()) || !readInteger(der, at, rs.data() + kCoordinate) ||
        at != der.size())
        return std::nullopt;
    return rs;
}

bool verifyEcdsaP256(std::string_view spkiDer, std::string_view signatureDer,
                     std::string_view message) {
    const auto point = p256PublicPoint(spkiDer);
    const auto rs = p256SignatureValues(signatureDer);
    if (!point || !rs)
        return false;
    return systemVerifyEcdsaP256({spkiDer, *point, signatureDer, *rs, message});
}

} // namespace hubora
