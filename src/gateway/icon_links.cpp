#include "gateway/icon_links.h"

#include "core/text.h"
#include "gateway/replace_all.h"

namespace hubora {
namespace {

constexpr std::string_view kSpace = " \t\n\f\r";
constexpr std::string_view kLinkOpen = "<link";

struct LinkTag {
    std::string_view rel, href;
    std::size_t end = std::string_view::npos; // just past the tag's closing '>'
};

// The rel and href of the tag whose attributes begin at `at`, read until the '>' outside any
// quoted value.
LinkTag readLinkTag(std::string_view text, std::size_t at) {
    LinkTag tag;
    while (at < text.size()) {
        at = text.find_first_not_of(kSpace, at);
        if (at == std::string_view::npos || text[at] == '>')
            break;
        const std::size_t nameEnd = std::min(text.find_first_of(" \t\n\f\r=>", at), text.size());
        const std::string_view name = text.substr(at, nameEnd - at);
        at = nameEnd == at ? at + 1 : nameEnd;
        std::string_view value;
        const std::size_t equals = text.find_first_not_of(kSpace, at);
        if (equals != std::string_view::npos && text[equals] == '=') {
            at = text.find_first_not_of(kSpace, equals + 1);
            if (at == std::string_view::npos)
                break;
            const bool quoted = text[at] == '"' || text[at] == '\'';
            const std::size_t valueStart = quoted ? at + 1 : at;
            const std::size_t valueEnd =
                std::min(quoted ? text.find(text[at], valueStart)
                                : text.find_first_of(" \t\n\f\r>", valueStart),
                         text.size());
            value = text.substr(valueStart, valueEnd - valueStart);
            at = quoted ? valueEnd + 1 : valueEnd;
        }
        if (asciiEqualsIgnoringCase(name, "rel"))
            tag.rel = value;
        else if (asciiEqualsIgnoringCase(name, "href"))
            tag.href = value;
    }
    tag.end = at < text.size() ? at + 1 : std::string_view::npos;
    return tag;
}

enum class IconKind { None, Icon, TouchIcon };

IconKind kindOf(std::string_view rel) {
    IconKind kind = IconKind::None;
    for (const std::string_view token : splitWhitespace(rel)) {
        if (asciiEqualsIgnoringCase(token, "icon"))
            return IconKind::Icon;
        if (asciiEqualsIgnoringCase(token, "apple-touch-icon") ||
            asciiEqualsIgnoringCase(token, "apple-touch-icon-precomposed"))
            kind = IconKind::TouchIcon;
    }
    return kind;
}

} // namespace

std::optional<std::string> declaredIcon(std::string_view page) {
    const std::string lowered = asciiLower(page);
    std::optional<std::string_view> touchIcon;
    for (std::size_t at = lowered.find(kLinkOpen); at != std::string::npos;
         at = lowered.find(kLinkOpen, at)) {
        at += kLinkOpen.size();
        if (at < page.size() && kSpace.find(page[at]) == std::string_view::npos && page[at] != '/')
            continue; // another element, such as <linkbutton>
        const LinkTag tag = readLinkTag(page, at);
        const IconKind kind = tag.href.empty() ? IconKind::None : kindOf(tag.rel);
        if (kind == IconKind::Icon)
            return replaceAll(tag.href, "&amp;", "&");
        if (kind == IconKind::TouchIcon && !touchIcon)
            touchIcon = tag.href;
        if (tag.end == std::string_view::npos)
            break;
        at = tag.end;
    }
    if (!touchIcon)
        return std::nullopt;
    return replaceAll(*touchIcon, "&amp;", "&");
}

} // namespace hubora
