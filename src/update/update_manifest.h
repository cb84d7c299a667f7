#pragma once
// The maker's update manifest: what the latest build is and where to get it.

#include "platform/http_client.h"

#include <string>
#include <string_view>

namespace hubora {

inline constexpr std::string_view kManifestPath = "/updates/agent.json";

struct UpdateManifest {
    std::string version;
    std::string url;
    std::string notes;
    std::string sha256;    // the build's digest, checked after the download
    std::string signature; // the maker's, over version and digest
};

// A manifest, or the failure text when there is none (`error` is never empty then).
struct ManifestCheck {
    UpdateManifest manifest;
    std::string error;
    bool ok() const { return error.empty(); }
};

// Whether the text is a SHA-256 digest: 64 hexadecimal digits of either case.
bool isSha256Text(std::string_view text);

// The manifest from a body: members missing or not strings count as empty; an empty version or
// url, or a digest that is not one, is malformed. A check that offers an update the install would
// then refuse would only send the user into a failure. A well-formed manifest must then carry
// the maker's signature, checked with `publicKey` (base64 of its DER SubjectPublicKeyInfo).
ManifestCheck parseManifest(std::string_view body, std::string_view publicKey);

// GETs the manifest from the update host (scheme and authority) and reads it.
ManifestCheck checkForUpdate(HttpClient& http, std::string_view updateHost,
                             std::string_view publicKey);

} // namespace hubora
