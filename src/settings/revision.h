#pragma once
// A stored document's revision, sent as its entity tag, and the conditions pages send with it.
// The tag is made from the document's bytes, so it survives restarts, follows a file edited by
// hand, and two different documents never share one by chance in practice.

#include <string>
#include <string_view>

namespace hubora {

// The document's entity tag, quotes included.
std::string revisionOf(std::string_view document);

enum class TagComparison {
    Strong, // If-Match: a weak tag never matches
    Weak,   // If-None-Match: "W/" is ignored on both sides
};

// Whether a comma-separated list of entity tags names `tag`; "*" names any stored document.
bool tagListNames(std::string_view list, std::string_view tag, bool stored,
                  TagComparison comparison);

} // namespace hubora
