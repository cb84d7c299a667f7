#pragma once
// A deliberately small and tolerant scanner for feeds and pages: plain, case-sensitive substring
// searches instead of an XML or HTML parser, so broken markup still yields what can be found.
// Positions are byte positions; nothing here reads outside the text it is given.

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

// The trimmed, CDATA-unwrapped and entity-decoded content of the first element whose name begins
// with `name`, or nothing when its start, the end of its start tag or its end tag is missing.
std::optional<std::string> tagText(std::string_view text, std::string_view name);

// The value of the quoted attribute `attr` in the first tag that begins with `marker`, with
// "&amp;" decoded; only values beginning with "http" count.
std::optional<std::string> tagAttrUrl(std::string_view text, std::string_view marker,
                                      std::string_view attr);

} // namespace hubora
