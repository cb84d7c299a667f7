#pragma once
// The addresses the content routes agree to fetch for the page, and addresses found in pages.

#include "core/text.h"

#include <optional>
#include <string>
#include <string_view>

namespace hubora {

inline bool isHttpAddress(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// "https://example.com:8443" of an http(s) address: its scheme and authority.
std::string_view originOf(std::string_view url);

// Where a reference found in the page at `base` (an http(s) address) leads, as a browser reads
// it: absolute, scheme-relative ("//host/x"), root-relative, query-only or relative to the
// page's folder, with "." and ".." segments resolved. Nothing for other schemes (data:,
// javascript:) and for empty references.
std::optional<std::string> resolveAddress(std::string_view base, std::string_view reference);

} // namespace hubora
