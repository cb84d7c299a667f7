#pragma once
// Throw-away update-signing keys for tests (their private halves were used once, to make the
// signatures below, and thrown away), and the manifests they sign.

#include <string>
#include <string_view>

namespace hubora::test {

// The key the test agents trust, and another key nobody trusts.
inline constexpr std::string_view kTestUpdateKey =
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAE81TEct38gUeQzmUXEG/M3TFzytbHk59R+A7A5GGIs/Zbipq69GwElsHqz"
    "AAIG/AIuFI3DV19EA/dkdodyo6t+w==";
inline constexpr std::string_view kOtherUpdateKey =
    "MFkwEwYHKoZIzj0CAQYIKoZIzj0DAQcDQgAEkcElbX3OckoqOBWSB5HsRZxgO7c4r1B462Z5KmBzIvV0qp4N9FQG4bTNl"
    "R1Qn8yiTObyPtCQ4F7izUNQxDgJvQ==";
// The other key's signature over version "0.1.2" with the digest of 64 "a".
inline constexpr std::string_view kOtherKeysSignature =
    "MEQCIHXtyetThdzQ5VwNHda0QChlAqadcN6kpvLFXNGLCWYZAiBVODHh8sQRtqSOckEKAB0pGP4I1alR14iFt1C1U0ZiKQ"
    "==";

// The test key's signature (base64 DER) over a version and digest the tests publish; a pair
// without one fails the test that asks.
std::string testSignature(std::string_view version, std::string_view sha256);

// A manifest with every member, signed with the test key.
std::string signedManifest(std::string_view version, std::string_view url, std::string_view sha256,
                           std::string_view notes = "");

} // namespace hubora::test
