// Parsing with a depth limit: the limit itself is allowed, one level more is damage, and a
// hostile depth costs neither stack nor a built value.
#include "core/json_check.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

std::string arrays(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

std::string objects(std::size_t depth) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += R"({"k":)";
    text += "1";
    return text + std::string(depth, '}');
}

// [ 63 levels , [ 65 levels ] ]: deep only in a later member.
std::string deepInALaterMember() {
    std::string text = "[";
    text += arrays(63);
    text += ",[";
    text += arrays(64);
    text += "]]";
    return text;
}

TEST(JsonCheckTest, TheLimitIsAllowedAndOneLevelMoreIsDamage) {
    struct Case {
        std::string text;
        std::size_t limit;
        bool parses;
    };
    const Case cases[] = {
        {arrays(64), 64, true},
        {arrays(65), 64, false},
        {objects(64), 64, true},
        {objects(65), 64, false},
        {arrays(128), 128, true},
        {arrays(129), 128, false},
        {deepInALaterMember(), 64, false},
        {arrays(1'000'000), 64, false},
        {"1", 0, true},
        {"[]", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseJson(c.text, c.limit).has_value(), c.parses)
            << c.text.size() << " bytes, limit " << c.limit;
        EXPECT_EQ(isSingleJsonValue(c.text, c.limit), c.parses);
    }
}

TEST(JsonCheckTest, FailuresSayWhy) {
    std::string why;
    EXPECT_FALSE(parseJson(arrays(65), 64, &why));
    EXPECT_EQ(why, "nested deeper than 64 levels");
    EXPECT_FALSE(parseJson(R"({"a":1} x)", 64, &why));
    EXPECT_NE(why.find("parse error"), std::string::npos) << why;
    const auto doc = parseJson(R"({"b":[1,{"c":null}],"a":"x"})", 64);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->dump(), R"({"a":"x","b":[1,{"c":null}]})");
}

} // namespace
} // namespace hubora
