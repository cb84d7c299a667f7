#include "core/json_check.h"

#include <nlohmann/json.hpp>

#include <string>

namespace hubora {
namespace {

// Counts nesting and refuses beyond the limit; every other event is accepted as it comes.
class DepthCheck final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DepthCheck(std::size_t maxDepth) : maxDepth_(maxDepth) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool enter() { return ++depth_ <= maxDepth_; }
    bool leave() {
        --depth_;
        return true;
    }

    std::size_t maxDepth_;
    std::size_t depth_ = 0;
};

} // namespace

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

bool isSingleJsonValue(std::string_view text, std::size_t maxDepth) {
    DepthCheck check(maxDepth);
    return nlohmann::json::sax_parse(text.begin(), text.end(), &check,
                                     nlohmann::json::input_format_t::json, true, false);
}

} // namespace hubora
