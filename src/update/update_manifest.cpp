#include "update/update_manifest.h"

#include "core/json_check.h"
#include "gateway/upstream_body.h"
#include "update/failure_description.h"
#include "update/manifest_signature.h"
#include "update/update_texts.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace hubora {
namespace {

constexpr std::chrono::seconds kManifestTimeout{8};

std::string member(const nlohmann::json& doc, const char* name) {
    const auto found = doc.find(name);
    return found != doc.end() && found->is_string() ? found->get<std::string>() : std::string();
}

ManifestCheck failed(std::string_view prefix, std::string_view detail = {}) {
    return {{}, std::string(prefix).append(detail)};
}

} // namespace

bool isSha256Text(std::string_view text) {
    return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

ManifestCheck parseManifest(std::string_view body, std::string_view publicKey) {
    std::string why;
    const auto parsed = parseJson(body, kFetchedJsonDepth, &why);
    if (!parsed)
        return failed(update_text::kParse, why);
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object())
        return failed(update_text::kManifest);
    UpdateManifest manifest{member(doc, "version"), member(doc, "url"), member(doc, "notes"),
                            member(doc, "sha256"), member(doc, "signature")};
    if (manifest.version.empty() || manifest.url.empty() || !isSha256Text(manifest.sha256))
        return failed(update_text::kManifest);
    if (!isSignedByMaker(manifest.version, manifest.sha256, manifest.signature, publicKey))
        return failed(update_text::kSignature);
    return {std::move(manifest), {}};
}

ManifestCheck checkForUpdate(HttpClient& http, std::string_view updateHost,
                             std::string_view publicKey) {
    OutboundRequest request;
    request.url = std::string(updateHost).append(kManifestPath);
    request.timeout = kManifestTimeout;
    request.trustFirstHop = true;
    auto result = http.send(request);
    if (result.kind != UpstreamResult::Kind::Success)
        return failed(update_text::kNetwork, failureDescription(result));
    const auto body = readText(result);
    if (!body)
        return failed(update_text::kNetwork, update_text::kUnreadable);
    return parseManifest(*body, publicKey);
}

} // namespace hubora
