#pragma once
// A deliberately small and tolerant scanner for feeds and pages: plain, case-sensitive substring
// searches instead of an XML or HTML parser, so broken markup still yields what can be found.
// Positions are byte positions; nothing here reads outside the text it is given.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// What was read, and the bytes [begin, end) of the text it was read from: the whole element or
// tag, so a caller can keep other readings out of it.
struct MarkupFind {
    std::string value;
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The trimmed, CDATA-unwrapped and entity-decoded content of the first element whose name begins
// with `name`, or nothing when its start, the end of its start tag or its end tag is missing.
// Control characters are dropped from it.
std::optional<MarkupFind> tagText(std::string_view text, std::string_view name);

// The value of the quoted attribute `attr` in the first tag that begins with `marker`, with
// "&amp;" decoded and control characters dropped; only values beginning with "http" count.
std::optional<MarkupFind> tagAttrUrl(std::string_view text, std::string_view marker,
                                     std::string_view attr);

} // namespace hubora
