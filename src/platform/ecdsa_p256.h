#pragma once
// ECDSA over P-256 with SHA-256, checked with the system's own cryptography (CNG on Windows,
// libcrypto on POSIX). The DER forms are read here, strictly and once, so both systems refuse
// the same malformed input; each system then takes the form its interface wants.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hubora {

// Two 32-byte big-endian numbers side by side: a public point's X and Y, or a signature's r
// and s.
using P256Pair = std::array<std::uint8_t, 64>;

// X and Y of a DER SubjectPublicKeyInfo that holds an uncompressed P-256 key and nothing else.
std::optional<P256Pair> p256PublicPoint(std::string_view spkiDer);
// r and s of a DER ECDSA-Sig-Value: two positive, minimally encoded integers of at most 256 bits.
std::optional<P256Pair> p256SignatureValues(std::string_view signatureDer);

// Whether `signatureDer` signs `message` (SHA-256) under the key of `spkiDer`.
bool verifyEcdsaP256(std::string_view spkiDer, std::string_view signatureDer,
                     std::string_view message);

// A checked key and signature, in both forms.
struct EcdsaP256Input {
    std::string_view spkiDer;
    const P256Pair& point;
    std::string_view signatureDer;
    const P256Pair& rs;
    std::string_view message;
};

// The system's verification (win32/ecdsa_p256.cpp, posix/ecdsa_p256.cpp).
bool systemVerifyEcdsaP256(const EcdsaP256Input& input);

} // namespace hubora
