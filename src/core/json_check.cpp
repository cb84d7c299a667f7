#include "core/json_check.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hubora {

std::optional<nlohmann::json> parseJson(std::string_view text, std::size_t maxDepth,
                                        std::string* why) {
    using nlohmann::json;
    bool tooDeep = false;
    // `depth` counts the containers around the one starting; refusing it discards it whole.
    const auto limitDepth = [&](int depth, json::parse_event_t event, json&) {
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && static_cast<std::size_t>(depth) >= maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        json doc = json::parse(text, limitDepth, true);
        if (!tooDeep && !doc.is_discarded())
            return doc;
        if (why)
            *why = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } catch (const json::exception& e) {
        if (why)
            *why = e.what();
    }
    return std::nullopt;
}

} // namespace hubora
