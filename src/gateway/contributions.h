#pragma once
// Reading a GitHub contributions page: the day cells with their intensity level, and the total
// written before the word "contributions".

#include <string>
#include <string_view>
#include <vector>

namespace hubora {

struct ContributionDay {
    std::string date; // as written on the page, without control characters
    int level = 0;    // 0-9
};

struct Contributions {
    std::vector<ContributionDay> days; // sorted by date
    std::string total;                 // digits and commas, or ""
};

// 1 to 40 ASCII letters, digits and "-": safe to put into a URL path as it is.
bool isValidGithubUser(std::string_view user);

Contributions parseContributions(std::string_view page);

// {"days":[{"d":...,"l":...},...],"total":"..."} with the first days that fit in an answer.
std::string contributionsAnswer(const Contributions& contributions);

inline constexpr std::string_view kEmptyContributionsAnswer = R"({"days":[],"total":""})";

} // namespace hubora
