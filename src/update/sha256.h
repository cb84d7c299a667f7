#pragma once
// SHA-256 over data that arrives in pieces, so a download can be hashed as it streams to disk.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hubora {

class Sha256 {
public:
    Sha256();
    void update(std::string_view bytes);
    // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
    std::string hexDigest();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> block_{};
    std::size_t blockUsed_ = 0;
    std::uint64_t totalBytes_ = 0;
};

// The hex digest of `bytes` in one call.
std::string sha256Hex(std::string_view bytes);

} // namespace hubora
