// A desktop entry's Exec line: quoting, escapes and field codes, launched without files.
#include "apps/exec_line.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

using Args = std::vector<std::string>;

DesktopEntry entryWith(std::string exec, std::string icon = "editor") {
    DesktopEntry entry;
    entry.type = "Application";
    entry.name = "편집기";
    entry.exec = std::move(exec);
    entry.icon = std::move(icon);
    return entry;
}

TEST(ExecLineTest, WordsQuotesAndFieldCodes) {
    struct Case {
        std::string exec;
        std::optional<Args> args;
    };
    const Case cases[] = {
        {"gedit %U", Args{"gedit"}},
        {"  /usr/bin/app   --new-window\t%f  ", Args{"/usr/bin/app", "--new-window"}},
        {"app --file=%f --urls=%U", Args{"app", "--file=", "--urls="}},
        {"app %F %u %d %D %n %N %v %m", Args{"app"}},
        {"app %i", Args{"app", "--icon", "editor"}},
        {"app --title=%c %k", Args{"app", "--title=편집기", "/apps/editor.desktop"}},
        {"app 100%% \"50%%\"", Args{"app", "100%", "50%"}},
        // Quotes group words; inside them a backslash escapes " ` $ and itself only.
        {R"("/opt/My App/run" "a \"b\" \$HOME \`x\` \\ \n" c)",
         Args{"/opt/My App/run", R"(a "b" $HOME `x` \ \n)", "c"}},
        {R"(app pre"quoted part"post)", Args{"app", "prequoted partpost"}},
        {"app \"\"", Args{"app", ""}},
        // Shell syntax is just text: nothing here is ever given to a shell.
        {"sh -c 'rm -rf ~' ; echo $HOME | x",
         Args{"sh", "-c", "'rm", "-rf", "~'", ";", "echo", "$HOME", "|", "x"}},
        {"app %x", std::nullopt},
        {"app trailing%", std::nullopt},
        {"app \"unclosed", std::nullopt},
        {"", std::nullopt},
        {"%f %U", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(execArguments(entryWith(c.exec), "/apps/editor.desktop"), c.args) << c.exec;
}

TEST(ExecLineTest, AnIconCodeWithoutAnIconIsNoArgument) {
    EXPECT_EQ(execArguments(entryWith("app %i --x", ""), "/a.desktop"), (Args{"app", "--x"}));
}

// What the agent writes as its own Exec line reads back as the one argument it was.
TEST(ExecLineTest, AWrittenWordReadsBackWhole) {
    for (std::string_view argument : {"/usr/bin/hubora-agent", "/home/u/My Apps/agent",
                                      R"(/o/"q" `b` $HOME \x %f 100%)", "/tab\there/new\nline"}) {
        const auto entry = parseDesktopEntry("[Desktop Entry]\nExec=" + execWord(argument), {});
        ASSERT_TRUE(entry) << argument;
        EXPECT_EQ(execArguments(*entry, "/a.desktop"), (Args{std::string(argument)})) << argument;
    }
}

} // namespace
} // namespace hubora
