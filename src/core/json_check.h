#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// How deep the agent's own documents (usage, the registry stand-in) and the answers it fetches
// (manifests, upstream services) may nest. Nothing they legitimately hold comes near it, and it
// keeps every later walk over a parsed value, such as writing it out again, shallow.
inline constexpr std::size_t kFetchedJsonDepth = 64;

// Whether the text is exactly one well-formed JSON value, nested at most `maxDepth` deep, with
// nothing after it. Nothing is built or copied: the check reads the text where it lies
// (core/json_syntax.cpp).
bool isSingleJsonValue(std::string_view text, std::size_t maxDepth);

// The one JSON value of the text, or nothing when it does not parse, has anything after it, or
// nests deeper than `maxDepth` (the document is then damaged). A deeper part is never built, so a
// hostile text of a million brackets costs one pass and no stack. `why` receives the parser's
// description of the failure when asked for.
std::optional<nlohmann::json> parseJson(std::string_view text, std::size_t maxDepth,
                                        std::string* why = nullptr);

} // namespace hubora
