#include "gateway/contributions.h"

#include "core/json_writer.h"
#include "core/outside_text.h"
#include "core/text.h"
#include "gateway/answer_limit.h"

#include <algorithm>

namespace hubora {
namespace {

constexpr std::string_view kDateAttr = "data-date=\"";
constexpr std::string_view kLevelAttr = "data-level=\"";
constexpr std::string_view kTotalWord = "contributions";
constexpr std::size_t kDateLength = 10;
constexpr std::size_t kTotalLookBack = 40;
constexpr std::size_t kMaxUserLength = 40;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool isUserChar(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
}

// The first 10 bytes must not end inside a multi-byte character.
bool startsWithWholeDate(std::string_view piece) {
    return piece.size() >= kDateLength &&
           (piece.size() == kDateLength || !isContinuationByte(piece[kDateLength])) &&
           piece.starts_with("20");
}

int levelOf(std::string_view piece) {
    const std::string_view tag = piece.substr(0, piece.find('>'));
    const std::size_t at = tag.find(kLevelAttr);
    if (at == std::string_view::npos)
        return 0;
    const std::size_t digitAt = at + kLevelAttr.size();
    return digitAt < tag.size() && isDigit(tag[digitAt]) ? tag[digitAt] - '0' : 0;
}

std::vector<ContributionDay> daysOf(std::string_view page) {
    std::vector<ContributionDay> days;
    std::size_t at = page.find(kDateAttr);
    while (at != std::string_view::npos) {
        const std::size_t start = at + kDateAttr.size();
        at = page.find(kDateAttr, start);
        const std::string_view piece =
            page.substr(start, (at == std::string_view::npos ? page.size() : at) - start);
        if (startsWithWholeDate(piece)) {
            std::string date(piece.substr(0, kDateLength));
            dropControls(date);
            days.push_back({std::move(date), levelOf(piece)});
        }
    }
    std::stable_sort(days.begin(), days.end(),
                     [](const auto& a, const auto& b) { return a.date < b.date; });
    return days;
}

// The digits-and-commas run that ends the 40 bytes before `at`, if it holds a digit.
std::string_view totalBefore(std::string_view page, std::size_t at) {
    std::size_t from = at > kTotalLookBack ? at - kTotalLookBack : 0;
    while (from < at && isContinuationByte(page[from]))
        ++from;
    // Trimming the start too changes nothing about the run at the end.
    const std::string_view before = trim(page.substr(from, at - from));
    std::size_t runStart = before.size();
    while (runStart > 0 && (isDigit(before[runStart - 1]) || before[runStart - 1] == ','))
        --runStart;
    const std::string_view run = before.substr(runStart);
    return std::any_of(run.begin(), run.end(), isDigit) ? run : std::string_view();
}

std::string totalOf(std::string_view page) {
    for (std::size_t at = page.find(kTotalWord); at != std::string_view::npos;
         at = page.find(kTotalWord, at + kTotalWord.size()))
        if (const std::string_view total = totalBefore(page, at); !total.empty())
            return std::string(total);
    return {};
}

} // namespace

bool isValidGithubUser(std::string_view user) {
    return !user.empty() && user.size() <= kMaxUserLength &&
           std::all_of(user.begin(), user.end(), isUserChar);
}

Contributions parseContributions(std::string_view page) {
    return Contributions{daysOf(page), totalOf(page)};
}

std::string contributionsAnswer(const Contributions& c) {
    std::string out;
    JsonObject answer(out);
    {
        JsonArray days = answer.array("days");
        // The total still to come is digits and commas, written as they are.
        const std::size_t tail = std::string_view(R"(],"total":""})").size() + c.total.size();
        writeWholeItems(out, days, c.days, tail, [](JsonArray& into, const ContributionDay& day) {
            into.object().member("d", day.date).member("l", day.level);
        });
    }
    answer.member("total", c.total);
    answer.close();
    return out;
}

} // namespace hubora
