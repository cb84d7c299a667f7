#pragma once
// The maker's signature over a published build: an ECDSA P-256 / SHA-256 signature over the
// build's version and digest, checked with the public key built into the agent, so that whoever
// controls the update host (or its certificate) still cannot make agents run their program.

#include <string>
#include <string_view>

namespace hubora {

// The bytes the maker signs for one build; the digest is taken in lower case.
std::string signedUpdateText(std::string_view version, std::string_view sha256);

// Whether `signature` (base64 of a DER signature) is the maker's over that text. `publicKey` is
// base64 of the key's DER SubjectPublicKeyInfo; a key that is not one verifies nothing.
bool isSignedByMaker(std::string_view version, std::string_view sha256, std::string_view signature,
                     std::string_view publicKey);

} // namespace hubora
