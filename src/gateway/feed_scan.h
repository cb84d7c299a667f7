#pragma once
// Cutting an RSS feed into the items the news widget shows.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct FeedItem {
    std::string image, link, pubDate, source, title;
};

inline constexpr std::size_t kFeedPieceLimit = 20;

// Items of the first 20 "<item" pieces, in document order; pieces without a title are dropped.
std::vector<FeedItem> scanFeed(std::string_view text);

// The feed's own name: the first title before its first item (the channel's), "" without one.
std::string feedTitle(std::string_view text);

// {"title":"…","items":[...]} with each item's members in declared order; without a title the
// answer is {"items":[...]} alone.
std::string feedAnswer(std::string_view title, const std::vector<FeedItem>& items);

inline constexpr std::string_view kEmptyFeedAnswer = R"({"items":[]})";

} // namespace hubora
