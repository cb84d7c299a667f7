#include "platform/ecdsa_p256.h"

#include "platform/posix/shared_library.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace hubora {
namespace {

// libcrypto costs about 1.6 MB of resident memory from start-up when linked; it is needed only
// when an update manifest is checked.
constexpr const char* kSystemCrypto = "libcrypto.so.3";

struct CryptoLibrary {
    decltype(&::d2i_PUBKEY) readPublicKey = nullptr;
    decltype(&::EVP_PKEY_free) freeKey = nullptr;
    decltype(&::EVP_MD_CTX_new) newContext = nullptr;
    decltype(&::EVP_MD_CTX_free) freeContext = nullptr;
    decltype(&::EVP_DigestVerifyInit) verifyInit = nullptr;
    decltype(&::EVP_DigestVerify) verify = nullptr;
    decltype(&::EVP_sha256) sha256 = nullptr;
    bool usable = false;
};

const CryptoLibrary& systemCrypto() {
    static const CryptoLibrary lib = [] {
        CryptoLibrary loaded;
        const LibrarySymbol symbols[] = {
            {"d2i_PUBKEY", &loaded.readPublicKey},
            {"EVP_PKEY_free", &loaded.freeKey},
            {"EVP_MD_CTX_new", &loaded.newContext},
            {"EVP_MD_CTX_free", &loaded.freeContext},
            {"EVP_DigestVerifyInit", &loaded.verifyInit},
            {"EVP_DigestVerify", &loaded.verify},
            {"EVP_sha256", &loaded.sha256},
        };
        loaded.usable = openLibrary(kSystemCrypto, symbols).empty();
        return loaded;
    }();
    return lib;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

bool systemVerifyEcdsaP256(const EcdsaP256Input& input) {
    const CryptoLibrary& crypto = systemCrypto();
    if (!crypto.usable)
        return false;
    const unsigned char* der = bytesOf(input.spkiDer);
    const std::unique_ptr<EVP_PKEY, decltype(crypto.freeKey)> key(
        crypto.readPublicKey(nullptr, &der, static_cast<long>(input.spkiDer.size())),
        crypto.freeKey);
    const std::unique_ptr<EVP_MD_CTX, decltype(crypto.freeContext)> context(crypto.newContext(),
                                                                            crypto.freeContext);
    if (!key || !context ||
        crypto.verifyInit(context.get(), nullptr, crypto.sha256(), nullptr, key.get()) != 1)
        return false;
    // libcrypto takes the signature in its DER form.
    return crypto.verify(context.get(), bytesOf(input.signatureDer), input.signatureDer.size(),
                         bytesOf(input.message), input.message.size()) == 1;
}

} // namespace hubora
