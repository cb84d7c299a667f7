#include "gateway/markup_scan.h"

#include "core/outside_text.h"
#include "core/text.h"
#include "gateway/replace_all.h"

#include <utility>

namespace hubora {
namespace {

constexpr std::string_view kCdataOpen = "<![CDATA[";
constexpr std::string_view kCdataClose = "]]>";

// "&amp;" goes first, so a doubly escaped "&amp;lt;" ends up as "<": feeds that escape their
// markup twice read the way their authors meant.
constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
    {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"},
};

std::string_view unwrapCdata(std::string_view content) {
    if (!content.starts_with(kCdataOpen))
        return content;
    content.remove_prefix(kCdataOpen.size());
    return trim(content.substr(0, content.find(kCdataClose)));
}

} // namespace

std::optional<MarkupFind> tagText(std::string_view text, std::string_view name) {
    // Built by appending: GCC 12 at -O3 warns falsely about "<" + std::string.
    std::string open(1, '<');
    open.append(name);
    const std::size_t start = text.find(open);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t openEnd = text.find('>', start + open.size());
    if (openEnd == std::string_view::npos)
        return std::nullopt;
    const std::size_t contentStart = openEnd + 1;
    std::string close = "</";
    close.append(name).append(">");
    const std::size_t contentEnd = text.find(close, contentStart);
    if (contentEnd == std::string_view::npos)
        return std::nullopt;
    std::string content(unwrapCdata(trim(text.substr(contentStart, contentEnd - contentStart))));
    for (const auto& [entity, replacement] : kEntities)
        content = replaceAll(content, entity, replacement);
    dropControls(content);
    return MarkupFind{std::move(content), start, contentEnd + close.size()};
}

std::optional<MarkupFind> tagAttrUrl(std::string_view text, std::string_view marker,
                                     std::string_view attr) {
    const std::size_t start = text.find(marker);
    if (start == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = text.find('>', start + marker.size());
    if (end == std::string_view::npos)
        return std::nullopt;
    const std::string_view tag = text.substr(start, end - start);
    std::string assignment(attr);
    assignment += '=';
    const std::size_t at = tag.find(assignment);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t quoteAt = at + attr.size() + 1;
    if (quoteAt >= tag.size() || (tag[quoteAt] != '"' && tag[quoteAt] != '\''))
        return std::nullopt;
    const std::size_t close = tag.find(tag[quoteAt], quoteAt + 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    std::string value = replaceAll(tag.substr(quoteAt + 1, close - quoteAt - 1), "&amp;", "&");
    if (!value.starts_with("http"))
        return std::nullopt;
    dropControls(value);
    return MarkupFind{std::move(value), start, end + 1};
}

} // namespace hubora
