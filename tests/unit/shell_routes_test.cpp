// The status, quit and desktop-setting routes, byte for byte, on an agent built from fakes.
#include "platform/env.h"
#include "platform/files.h"
#include "shell/desktop_settings.h"
#include "shell/shell_routes.h"
#include "support/handler_call.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace hubora::test {
namespace {

class ShellRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.tray().store([this](std::uint8_t event) {
            std::lock_guard lock(mutex_);
            posted_.push_back(event);
            return true;
        });
    }
    std::string call(Answer (*handler)(ApiRequest&, ShellContext&), std::string_view target,
                     std::string_view method = "GET") {
        return answerOf(handler, server_.agent().shell, method, target);
    }
    std::vector<std::uint8_t> posted() {
        std::lock_guard lock(mutex_);
        return posted_;
    }
    std::optional<RegistryValue> runValue() {
        return server_.registry().readValue(Hive::CurrentUser, kRunKey, kAutostartValue);
    }
    bool flagExists() { return std::filesystem::exists(server_.dataDir().file("tray_hidden")); }

    TestAgent server_;
    std::mutex mutex_;
    std::vector<std::uint8_t> posted_;
};

TEST_F(ShellRoutesTest, AgentReportsBothSettingsAndTheVersion) {
    const std::string fresh =
        rawJsonAnswer("200 OK", R"({"trayHidden":false,"autostart":false,"version":"0.1.1"})");
    EXPECT_EQ(call(handleAgent, "/v1/agent"), fresh);
    EXPECT_EQ(call(handleAgent, "/v1/agent", "POST"), fresh);
    setAutostart(server_.registry(), true);
    setTrayHidden(server_.dataDir(), true);
    EXPECT_EQ(bodyOf(call(handleAgent, "/v1/agent")),
              R"({"trayHidden":true,"autostart":true,"version":"0.1.1"})");
}

TEST_F(ShellRoutesTest, AutostartFollowsTheOnWordExactly) {
    EXPECT_EQ(call(handleAutostart, "/v1/autostart"),
              rawJsonAnswer("200 OK", R"({"autostart":false})"));
    EXPECT_FALSE(runValue());
    const struct {
        std::string_view query;
        bool on;
    } cases[] = {{"?on=true", true}, {"?on=false", false}, {"?on=1", true},    {"?on=yes", false},
                 {"?on=1", true},    {"?on=True", false},  {"?on=true", true}, {"?on=", false},
                 {"?on=1", true},    {"?on=on", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            call(handleAutostart, "/v1/autostart" + std::string(c.query), "POST"),
            rawJsonAnswer("200 OK", c.on ? R"({"autostart":true})" : R"({"autostart":false})"))
            << c.query;
        EXPECT_EQ(runValue().has_value(), c.on) << c.query;
    }
    ASSERT_TRUE(call(handleAutostart, "/v1/autostart?on=1").find(R"({"autostart":true})") !=
                std::string::npos);
    std::string quoted = "\"";
    quoted.append(*executablePath()).push_back('"');
    EXPECT_EQ(runValue(), RegistryValue::string(quoted));
    // No parameter: only a report.
    EXPECT_EQ(bodyOf(call(handleAutostart, "/v1/autostart")), R"({"autostart":true})");
    EXPECT_TRUE(runValue());
}

TEST_F(ShellRoutesTest, AutostartCountsAnyTextValue) {
    Registry& reg = server_.registry();
    ASSERT_TRUE(reg.createKey(Hive::CurrentUser, kRunKey));
    ASSERT_TRUE(reg.writeValue(Hive::CurrentUser, kRunKey, kAutostartValue,
                               RegistryValue::string(R"(C:\Other\program.exe)")));
    EXPECT_EQ(bodyOf(call(handleAutostart, "/v1/autostart")), R"({"autostart":true})");
    ASSERT_TRUE(reg.writeValue(Hive::CurrentUser, kRunKey, kAutostartValue,
                               RegistryValue::expandString("%ProgramFiles%\\x.exe")));
    EXPECT_EQ(bodyOf(call(handleAutostart, "/v1/autostart")), R"({"autostart":true})");
    ASSERT_TRUE(
        reg.writeValue(Hive::CurrentUser, kRunKey, kAutostartValue, RegistryValue::dword(1)));
    EXPECT_EQ(bodyOf(call(handleAutostart, "/v1/autostart")), R"({"autostart":false})");
}

TEST_F(ShellRoutesTest, AutostartWithoutAnExecutablePathWritesNothing) {
    setAutostart(server_.registry(), true, std::nullopt);
    EXPECT_FALSE(isAutostartEnabled(server_.registry()));
    setAutostart(server_.registry(), true, "/opt/agent dir/agent");
    EXPECT_EQ(runValue(), RegistryValue::string("\"/opt/agent dir/agent\""));
    setAutostart(server_.registry(), false, std::nullopt);
    EXPECT_FALSE(isAutostartEnabled(server_.registry()));
}

TEST_F(ShellRoutesTest, TrayStoresTheChoiceAndTellsTheLoop) {
    EXPECT_EQ(call(handleTray, "/v1/tray?show=0", "POST"),
              rawJsonAnswer("200 OK", R"({"trayHidden":true})"));
    EXPECT_TRUE(flagExists());
    EXPECT_EQ(readFile(server_.dataDir().file("tray_hidden")), "1");
    EXPECT_EQ(call(handleTray, "/v1/tray"), rawJsonAnswer("200 OK", R"({"trayHidden":false})"));
    EXPECT_FALSE(flagExists());
    for (std::string_view hidden : {"?show=false", "?show=yes", "?show=TRUE", "?show="})
        EXPECT_EQ(bodyOf(call(handleTray, "/v1/tray" + std::string(hidden))),
                  R"({"trayHidden":true})")
            << hidden;
    for (std::string_view shown : {"?show=true", "?show=1", "?other=0"})
        EXPECT_EQ(bodyOf(call(handleTray, "/v1/tray" + std::string(shown))),
                  R"({"trayHidden":false})")
            << shown;
    EXPECT_EQ(posted(), (std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0, 1, 1, 1}));
}

TEST_F(ShellRoutesTest, QuitAnswersThenEndsTheLoop) {
    ApiRequest req = requestOf(simpleRequest("POST", "/v1/quit"));
    const Answer answer = handleQuit(req, server_.agent().shell);
    // The end comes after the answer has gone out.
    EXPECT_TRUE(posted().empty());
    ASSERT_TRUE(answer.after);
    answer.after();
    EXPECT_EQ(posted(), std::vector<std::uint8_t>{2});
    EXPECT_EQ(call(handleQuit, "/v1/quit", "POST"), rawJsonAnswer("200 OK", R"({"ok":true})"));
    EXPECT_EQ(posted(), (std::vector<std::uint8_t>{2, 2}));
}

TEST(ShellRoutesStartUpTest, BeforeTheLoopExistsRequestsAreAnsweredAndNothingEnds) {
    // No sender stored: start-up has not reached the tray yet.
    TestAgent server;
    EXPECT_EQ(answerOf(handleQuit, server.agent().shell, "POST", "/v1/quit"),
              rawJsonAnswer("200 OK", R"({"ok":true})"));
    EXPECT_EQ(bodyOf(answerOf(handleTray, server.agent().shell, "POST", "/v1/tray?show=false")),
              R"({"trayHidden":true})");
    EXPECT_TRUE(isTrayHidden(server.dataDir()));
    EXPECT_FALSE(server.tray().post(kShowIcon));
}

} // namespace
} // namespace hubora::test
