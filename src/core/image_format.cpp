#include "core/image_format.h"

#include "core/text.h"

namespace hubora {
namespace {

struct Signature {
    ImageFormat format;
    std::string_view contentType;
    std::string_view magic; // the bytes a file of this kind begins with
    // Further bytes it holds at `at` (RIFF is a container; GIF has two versions).
    std::size_t at = 0;
    std::string_view more = {};
};

using namespace std::string_view_literals;

constexpr Signature kSignatures[] = {
    {ImageFormat::Png, "image/png", "\x89PNG\r\n\x1a\n"sv},
    {ImageFormat::Ico, "image/x-icon", "\0\0\1\0"sv},
    {ImageFormat::Svg, "image/svg+xml", {}}, // text: see isSvg
    {ImageFormat::Gif, "image/gif", "GIF8"sv, 5, "a"sv},
    {ImageFormat::Jpeg, "image/jpeg", "\xff\xd8\xff"sv},
    {ImageFormat::Webp, "image/webp", "RIFF"sv, 8, "WEBP"sv},
    {ImageFormat::Bmp, "image/bmp", "BM"sv},
};

constexpr std::string_view kUtf8Bom = "\xef\xbb\xbf";
constexpr std::string_view kXmlSpace = " \t\r\n";

// Skips white space and any number of XML declarations, processing instructions, comments and
// DOCTYPEs (a DOCTYPE's internal subset included); an SVG document's root element follows.
bool isSvg(std::string_view text) {
    if (text.starts_with(kUtf8Bom))
        text.remove_prefix(kUtf8Bom.size());
    for (;;) {
        const std::size_t start = text.find_first_not_of(kXmlSpace);
        if (start == std::string_view::npos)
            return false;
        text.remove_prefix(start);
        std::string_view end;
        if (text.starts_with("<?"))
            end = "?>";
        else if (text.starts_with("<!--"))
            end = "-->";
        else if (text.starts_with("<!DOCTYPE"))
            end = text.find('[') < text.find('>') ? "]>" : ">";
        else
            break;
        const std::size_t at = text.find(end, 2);
        if (at == std::string_view::npos)
            return false;
        text.remove_prefix(at + end.size());
    }
    return text.starts_with("<svg") && text.size() > 4 &&
           (text[4] == '>' || text[4] == '/' || kXmlSpace.find(text[4]) != std::string_view::npos);
}

bool matches(const Signature& signature, std::string_view bytes) {
    if (signature.magic.empty())
        return isSvg(bytes);
    return bytes.starts_with(signature.magic) &&
           (signature.more.empty() || (bytes.size() >= signature.at &&
                                       bytes.substr(signature.at).starts_with(signature.more)));
}

} // namespace

std::optional<ImageFormat> sniffImageFormat(std::string_view bytes) {
    for (const Signature& signature : kSignatures)
        if (matches(signature, bytes))
            return signature.format;
    return std::nullopt;
}

std::string_view imageContentType(ImageFormat format) {
    for (const Signature& signature : kSignatures)
        if (signature.format == format)
            return signature.contentType;
    return "application/octet-stream";
}

} // namespace hubora
