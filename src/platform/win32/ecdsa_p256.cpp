#include "platform/ecdsa_p256.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstring>
#include <memory>
#include <vector>

namespace hubora {
namespace {

struct ProviderCloser {
    void operator()(BCRYPT_ALG_HANDLE h) const { ::BCryptCloseAlgorithmProvider(h, 0); }
};
using Provider = std::unique_ptr<void, ProviderCloser>;

struct KeyCloser {
    void operator()(BCRYPT_KEY_HANDLE h) const { ::BCryptDestroyKey(h); }
};
using Key = std::unique_ptr<void, KeyCloser>;

constexpr ULONG kDigestBytes = 32;

Provider openProvider(LPCWSTR algorithm) {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptOpenAlgorithmProvider(&handle, algorithm, nullptr, 0)))
        return nullptr;
    return Provider(handle);
}

bool sha256(std::string_view message, UCHAR (&digest)[kDigestBytes]) {
    const Provider hash = openProvider(BCRYPT_SHA256_ALGORITHM);
    // BCryptHash takes a writable pointer but only reads the input.
    auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(message.data()));
    return hash &&
           BCRYPT_SUCCESS(::BCryptHash(hash.get(), nullptr, 0, input,
                                       static_cast<ULONG>(message.size()), digest, kDigestBytes));
}

// CNG takes the public point as a BCRYPT_ECCKEY_BLOB header followed by X and Y.
Key importPoint(BCRYPT_ALG_HANDLE ecdsa, const P256Pair& point) {
    std::vector<UCHAR> blob(sizeof(BCRYPT_ECCKEY_BLOB) + point.size());
    const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC,
                                    static_cast<ULONG>(point.size() / 2)};
    std::memcpy(blob.data(), &header, sizeof header);
    std::memcpy(blob.data() + sizeof header, point.data(), point.size());
    BCRYPT_KEY_HANDLE key = nullptr;
    if (!BCRYPT_SUCCESS(::BCryptImportKeyPair(ecdsa, nullptr, BCRYPT_ECCPUBLIC_BLOB, &key,
                                              blob.data(), static_cast<ULONG>(blob.size()), 0)))
        return nullptr;
    return Key(key);
}

} // namespace

bool systemVerifyEcdsaP256(const EcdsaP256Input& input) {
    UCHAR digest[kDigestBytes];
    if (!sha256(input.message, digest))
        return false;
    const Provider ecdsa = openProvider(BCRYPT_ECDSA_P256_ALGORITHM);
    if (!ecdsa)
        return false;
    const Key key = importPoint(ecdsa.get(), input.point);
    if (!key)
        return false;
    // CNG wants r and s side by side, not their DER sequence.
    P256Pair rs = input.rs;
    return BCRYPT_SUCCESS(::BCryptVerifySignature(key.get(), nullptr, digest, kDigestBytes,
                                                  rs.data(), static_cast<ULONG>(rs.size()), 0));
}

} // namespace hubora
