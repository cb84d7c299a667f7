#include "gateway/contributions.h"

#include "gateway/answer_limit.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace hubora {
namespace {

TEST(ContributionsTest, UserNames) {
    const std::string forty(40, 'a');
    for (std::string_view ok : {std::string_view("a"), std::string_view("octo-cat"),
                                std::string_view("Z9"), std::string_view(forty)})
        EXPECT_TRUE(isValidGithubUser(ok)) << ok;
    const std::string fortyOne(41, 'a');
    const std::string_view bads[] = {"",    "a_b", "a.b",          "a b",
                                     "a/b", "%41", "\xEA\xB0\x80", fortyOne};
    for (std::string_view bad : bads)
        EXPECT_FALSE(isValidGithubUser(bad)) << bad;
}

TEST(ContributionsTest, PageFixture) {
    const std::string page = R"(<h2 class="f4">
  No contributions yet? Sure there are:
  1,024
     contributions
  in the last year</h2>
<table>
<td data-date="2024-03-02" id="c2" data-level="0" class="day"></td>
<td data-date="2024-03-01" id="c1" data-level="3" class="day"></td>
<td data-date="2024-02-29" class="day"></td>
<td data-date="2024-02-28" class="day">data-level="4"</td>
<td data-date="1999-12-31" data-level="2"></td>
<td data-date="2024-02-27" data-level="x"></td>
<td data-date="2024-02-26" data-level=")";
    EXPECT_EQ(contributionsAnswer(parseContributions(page)),
              R"({"days":[{"d":"2024-02-26","l":0},{"d":"2024-02-27","l":0},)"
              R"({"d":"2024-02-28","l":0},{"d":"2024-02-29","l":0},{"d":"2024-03-01","l":3},)"
              R"({"d":"2024-03-02","l":0}],"total":"1,024"})");
}

TEST(ContributionsTest, DayCellEdges) {
    const struct {
        std::string_view page;
        std::string_view days;
    } cases[] = {
        {R"(data-date="2024-03-0)", "[]"},
        {R"(data-date="2024-03-01)", R"([{"d":"2024-03-01","l":0}])"},
        {"data-date=\"2024-03-0\xEA\xB0\x80\"", "[]"},
        {R"(data-date="20"quoted" data-level="7">)", R"([{"d":"20\"quoted\"","l":7}])"},
        {R"(data-date="2024-01-01" data-level="1"x data-date="2024-01-01" data-level="2")",
         R"([{"d":"2024-01-01","l":1},{"d":"2024-01-01","l":2}])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contributionsAnswer(parseContributions(c.page)),
                  R"({"days":)" + std::string(c.days) + R"(,"total":""})")
            << c.page;
}

TEST(ContributionsTest, TotalBeforeTheWord) {
    const struct {
        std::string_view page, total;
    } cases[] = {
        {"12 contributions", "12"},
        {"<b>1,024</b>contributions", ""},
        {"see contributions below. 7 contributions", "7"},
        {",,, contributions", ""},
        {"a,1\n\t contributions", ",1"},
        {"contributions", ""},
        // Only the 40 bytes before the word are looked at.
        {"123456789012345678901234567890123456789012345 contributions",
         "789012345678901234567890123456789012345"},
        {"\xEA\xB0\x80"
         "1234567890123456789012345678901234567890contributions",
         "1234567890123456789012345678901234567890"},
        {"\xEA\xB0\x80\xEA\xB0\x80"
         "12345678901234567890123456789012345678contributions",
         "12345678901234567890123456789012345678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseContributions(c.page).total, c.total) << c.page;
}

TEST(ContributionsTest, AnswersStopAtTheLastWholeDayWithinFourMebibytes) {
    std::string page = "<h2>7 contributions</h2>";
    for (int i = 0; i < 200'000; ++i)
        page += R"(<td data-date="2024-01-01" data-level="1">)";
    const std::string answer = contributionsAnswer(parseContributions(page));
    EXPECT_LE(answer.size(), kAnswerLimit);
    // Days of 24 bytes and a comma each, between {"days":[ and ],"total":"7"}.
    const auto parsed = nlohmann::json::parse(answer);
    EXPECT_EQ(parsed["days"].size(), (kAnswerLimit - 9 - 14 + 1) / 25);
    EXPECT_EQ(parsed["total"], "7");
}

} // namespace
} // namespace hubora
