#pragma once
// A reader for Windows shell-link (.lnk) files, written from the published file format. It takes
// only what the catalog needs and checks every size and offset against the file, so a damaged or
// hostile link is rejected instead of read past its end.

#include "core/text.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace hubora {

struct ShellLink {
    std::optional<std::string> localBasePath; // from the link-information block
    std::optional<std::string> relativePath;  // from the string data
};

// Converts text stored in the system's ANSI code page to UTF-8.
using AnsiDecoder = std::function<std::string(std::string_view)>;

// Nothing when the bytes are not a well-formed shell link.
std::optional<ShellLink> parseShellLink(std::string_view bytes,
                                        const AnsiDecoder& decodeAnsi = latin1ToUtf8);

} // namespace hubora
