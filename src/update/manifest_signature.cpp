#include "update/manifest_signature.h"

#include "core/base64.h"
#include "core/text.h"
#include "platform/ecdsa_p256.h"

namespace hubora {

std::string signedUpdateText(std::string_view version, std::string_view sha256) {
    return std::string("hubora-agent-update-v1\n")
        .append(version)
        .append("\n")
        .append(asciiLower(sha256));
}

bool isSignedByMaker(std::string_view version, std::string_view sha256, std::string_view signature,
                     std::string_view publicKey) {
    const auto key = base64Decode(publicKey);
    const auto der = base64Decode(signature);
    return key && der && verifyEcdsaP256(*key, *der, signedUpdateText(version, sha256));
}

} // namespace hubora
