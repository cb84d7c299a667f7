#include "gateway/feed_scan.h"

#include "core/json_writer.h"
#include "gateway/markup_scan.h"

#include <optional>

namespace hubora {
namespace {

constexpr std::string_view kItemStart = "<item";
constexpr std::string_view kItemEnd = "</item>";

struct ImageSource {
    std::string_view marker, attr;
};

// Feeds carry their picture in one of several places; the first found wins, in this order.
constexpr ImageSource kImageSources[] = {
    {"<media:content", "url"},
    {"<media:thumbnail", "url"},
    {"<enclosure", "url"},
    {"<img", "src"},
};

std::string imageOf(std::string_view piece) {
    for (const auto& source : kImageSources)
        if (auto url = tagAttrUrl(piece, source.marker, source.attr))
            return std::move(*url);
    return {};
}

std::optional<FeedItem> itemOf(std::string_view piece) {
    piece = piece.substr(0, piece.find(kItemEnd));
    auto title = tagText(piece, "title");
    if (!title)
        return std::nullopt;
    return FeedItem{.image = imageOf(piece),
                    .link = tagText(piece, "link").value_or(""),
                    .pubDate = tagText(piece, "pubDate").value_or(""),
                    .source = tagText(piece, "source").value_or(""),
                    .title = std::move(*title)};
}

} // namespace

std::vector<FeedItem> scanFeed(std::string_view text) {
    std::vector<FeedItem> items;
    std::size_t at = text.find(kItemStart);
    for (std::size_t pieces = 0; at != std::string_view::npos && pieces < kFeedPieceLimit;
         ++pieces) {
        const std::size_t start = at + kItemStart.size();
        at = text.find(kItemStart, start);
        const std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (auto item = itemOf(text.substr(start, end - start)))
            items.push_back(std::move(*item));
    }
    return items;
}

std::string feedAnswer(const std::vector<FeedItem>& items) {
    std::string out;
    JsonObject feed(out);
    {
        JsonArray list = feed.array("items");
        for (const FeedItem& item : items)
            list.object()
                .member("image", item.image)
                .member("link", item.link)
                .member("pubDate", item.pubDate)
                .member("source", item.source)
                .member("title", item.title);
    }
    feed.close();
    return out;
}

} // namespace hubora
