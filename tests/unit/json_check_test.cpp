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

// The check reads the text in place; it must accept exactly what the parser accepts.
TEST(JsonCheckTest, TheInPlaceCheckAcceptsWhatTheParserAccepts) {
    const std::string largestDouble = "1.7976931348623157e308";
    // 2^1024 - 2^970: from here on a number rounds to infinity, which the parser refuses.
    const std::string overflowPoint = "179769313486231580793728971405303415079934132710037826936173"
                                      "778980444968292764750946649017977587207096330286416692887910"
                                      "946555547851940402630657488671505820681908902000708383676273"
                                      "854845817711531764475730270069855571366959622842914819860834"
                                      "936475292719074168444365510704342711559699508093042880177904"
                                      "174497792";
    std::string justBelow = overflowPoint;
    justBelow.back() = '1';
    const struct {
        std::string text;
        bool valid;
    } cases[] = {
        {"\xEF\xBB\xBF{}", true}, // a byte order mark first
        {" \xEF\xBB\xBF{}", false},
        {"\xEF\xBB{}", false},
        {R"(["\u0000","\uD83D\uDE00","\/\b\f\n\r\t\"\\"])", true},
        {R"("\uD83D")", false},
        {R"("\uDE00")", false},
        {R"("\uD83D\u0041")", false},
        {R"("\x")", false},
        {"\"\x01\"", false},
        {"\"\xC3\xA9\"", true},
        {"\"\xED\xA0\x80\"", false}, // an encoded surrogate
        {std::string("{}\0junk", 7), false},
        {"-0", true},
        {"01", false},
        {"1.", false},
        {"1e+", false},
        {"-", false},
        {"18446744073709551616", true}, // past 64 bits: read as a double
        {largestDouble, true},
        {"1e309", false},
        {"-1e309", false},
        {justBelow, true},
        {overflowPoint, false},
        {"-" + overflowPoint + ".0", false},
        {"0." + overflowPoint + "e309", false},
        {"0.000" + justBelow + "e312", true},
        {"0e999999999999999999", true},
        {"1e-999999999999999999", true},
        {R"({"a" : [ true , false , null ] })", true},
        {"[1,]", false},
        {R"({"a":1,})", false},
        {R"({"a"})", false},
        {"[1 2]", false},
        {"truex", false},
        {" \t\r\n1\n", true},
        {"\f1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSingleJsonValue(c.text, 64), c.valid) << c.text.substr(0, 40);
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
