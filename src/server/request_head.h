#pragma once
// Line-based, lenient reading of a request head: no grammar check, no error answers. Missing
// parts take their defaults.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct RequestTarget {
    std::string requestLine;
    std::string path;  // never percent-decoded; "/" when the line has no target
    std::string query; // after the first '?', empty without one
};

RequestTarget parseRequestTarget(std::string_view head);

// Value of the first header line whose lower-cased form starts with `lowerPrefix` (for example
// "origin:"), trimmed. The search ends at the empty line that closes the head, so a body line is
// never taken for a header.
std::optional<std::string> headerValue(std::string_view head, std::string_view lowerPrefix);

// Decoded value of the first `name=` piece of the query ('+' is a space, %XX a byte, a stray
// '%' stays literal), repaired to valid UTF-8.
std::optional<std::string> queryParam(std::string_view query, std::string_view name);

} // namespace hubora
