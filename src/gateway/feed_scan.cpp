#include "gateway/feed_scan.h"

#include "core/json_writer.h"
#include "gateway/answer_limit.h"
#include "gateway/markup_scan.h"

#include <algorithm>
#include <optional>
#include <vector>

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

// An item's text with the parts its fields were read from set aside: a field is read only from
// what no earlier field took, so a title that holds the link, date and source elements is read
// once, as the title, and a feed cannot multiply its bytes by nesting its elements.
class ItemText {
public:
    explicit ItemText(std::string_view piece) : piece_(piece) {}

    // The first reading `find` makes in the untaken parts, in document order; that part is then
    // taken.
    template <typename Find> std::optional<std::string> take(Find find) {
        std::size_t from = 0;
        for (std::size_t i = 0; i <= taken_.size(); ++i) {
            const std::size_t to = i < taken_.size() ? taken_[i].begin : piece_.size();
            if (auto found = find(piece_.substr(from, to - from))) {
                taken_.insert(taken_.begin() + static_cast<std::ptrdiff_t>(i),
                              {from + found->begin, from + found->end});
                return std::move(found->value);
            }
            if (i < taken_.size())
                from = taken_[i].end;
        }
        return std::nullopt;
    }

    std::optional<std::string> text(std::string_view name) {
        return take([name](std::string_view part) { return tagText(part, name); });
    }

private:
    struct Span {
        std::size_t begin, end;
    };
    std::string_view piece_;
    std::vector<Span> taken_; // in document order, never overlapping
};

std::string imageOf(ItemText& item) {
    for (const auto& source : kImageSources)
        if (auto url = item.take([&source](std::string_view part) {
                return tagAttrUrl(part, source.marker, source.attr);
            }))
            return std::move(*url);
    return {};
}

std::optional<FeedItem> itemOf(std::string_view piece) {
    ItemText item(piece.substr(0, piece.find(kItemEnd)));
    auto title = item.text("title");
    if (!title)
        return std::nullopt;
    // Read in this order: the title first, as it decides whether there is an item at all.
    auto link = item.text("link").value_or("");
    auto pubDate = item.text("pubDate").value_or("");
    auto source = item.text("source").value_or("");
    return FeedItem{.image = imageOf(item),
                    .link = std::move(link),
                    .pubDate = std::move(pubDate),
                    .source = std::move(source),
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

std::string feedTitle(std::string_view text) {
    auto found = tagText(text.substr(0, text.find(kItemStart)), "title");
    return found ? std::move(found->value) : std::string();
}

std::string feedAnswer(std::string_view title, const std::vector<FeedItem>& items) {
    std::string out;
    JsonObject feed(out);
    if (!title.empty())
        feed.member("title", title);
    {
        JsonArray list = feed.array("items");
        writeWholeItems(out, list, items, kListThenObjectEnd,
                        [](JsonArray& into, const FeedItem& item) {
                            into.object()
                                .member("image", item.image)
                                .member("link", item.link)
                                .member("pubDate", item.pubDate)
                                .member("source", item.source)
                                .member("title", item.title);
                        });
    }
    feed.close();
    return out;
}

} // namespace hubora
