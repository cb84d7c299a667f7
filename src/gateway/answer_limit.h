#pragma once
// How large a content answer may grow. Lists are cut at whole items, so what the page gets is
// always a well-formed answer with the first items that fit.

#include "core/json_writer.h"

#include <cstddef>
#include <string>

namespace hubora {

inline constexpr std::size_t kAnswerLimit = 4 * 1024 * 1024;
// What closes a list that ends its answer: "]}".
inline constexpr std::size_t kListThenObjectEnd = 2;

// Writes `items` into `list` (whose text is `out`) with `write(list, item)`, in order, and stops
// before the first that would leave no room for the `tail` bytes still to come after the list.
template <typename Items, typename Write>
void writeWholeItems(std::string& out, JsonArray& list, const Items& items, std::size_t tail,
                     Write write) {
    for (const auto& item : items) {
        const std::size_t before = out.size();
        write(list, item);
        if (out.size() + tail > kAnswerLimit) {
            out.resize(before);
            return;
        }
    }
}

} // namespace hubora
