#pragma once
// A request head, parsed once from the bytes up to the empty line that ends it: the request
// line, its target and the header fields. The origin policy, the host check, the body reader and
// the WebSocket handshake all read this one value, so no decision rests on a second scan that
// might see other bytes. Parsing is lenient: no grammar check, no error answers; missing parts
// take their defaults.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct HeaderField {
    std::string name;  // lower case
    std::string value; // surrounding white space removed, case as sent
};

struct RequestHead {
    std::string requestLine;
    std::string path;  // never percent-decoded; "/" when the line has no target
    std::string query; // after the first '?', empty without one
    std::vector<HeaderField> fields;
    bool strayLine = false; // a header line without a name and a colon

    // The value of the first field of that (lower-case) name; later ones are not looked at.
    std::optional<std::string_view> field(std::string_view lowerName) const;
    // Whether every field of that name has the same value (so also when there is one or none).
    bool fieldsAgree(std::string_view lowerName) const;
};

// `text` is the head as valid UTF-8: lines end at "\n" with one trailing "\r" removed; the first
// line is the request line and header lines run to the first empty line. Bytes after that empty
// line are never looked at.
RequestHead parseRequestHead(std::string_view text);

// Where a head ends: the offset just past its empty line ("\r\n\r\n" or a bare "\n\n"), searched
// from `from` on; npos while the head has not ended.
std::size_t findHeadEnd(std::string_view bytes, std::size_t from = 0);

// Decoded value of the first `name=` piece of the query ('+' is a space, %XX a byte, a stray
// '%' stays literal), repaired to valid UTF-8.
std::optional<std::string> queryParam(std::string_view query, std::string_view name);

} // namespace hubora
