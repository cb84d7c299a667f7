#include "platform/command_line.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(CommandLineTest, ArgumentsAreQuotedByTheSplittingRules) {
    const struct {
        std::string_view arg, quoted;
    } cases[] = {
        {"plain", "plain"},
        {R"(C:\a\b)", R"(C:\a\b)"},
        {"", R"("")"},
        {"two words", R"("two words")"},
        {"tab\there", "\"tab\there\""},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\dir with space\)", R"("C:\dir with space\\")"},
        {R"(a\"b)", R"("a\\\"b")"},
        {R"(\\server\share x\)", R"("\\server\share x\\")"},
        {"100% & 'odd' | <x> ^", R"("100% & 'odd' | <x> ^")"},
        {"&|<>^%", "&|<>^%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quoteWindowsArgument(c.arg), c.quoted) << c.arg;
}

TEST(CommandLineTest, ProgramIsAlwaysQuotedAndMayNotHoldAQuote) {
    EXPECT_EQ(windowsCommandLine(R"(C:\Program Files\x.exe)", {"a b", "c"}),
              R"("C:\Program Files\x.exe" "a b" c)");
    EXPECT_EQ(windowsCommandLine("explorer", {R"(C:\a\)"}), R"("explorer" C:\a\)");
    EXPECT_EQ(windowsCommandLine("bad\"name", {}), std::nullopt);
}

} // namespace
} // namespace hubora
