// The tray's menu and events, driven through the controller with a fake host and launcher.
#include "shell/desktop_settings.h"
#include "shell/tray_controller.h"
#include "shell/tray_icon.h"
#include "support/fake_tray_host.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using Kind = MenuItem::Kind;

// Menu positions.
constexpr std::size_t kOpen = 0, kSettings = 1, kUpdate = 2, kAutostart = 4, kHide = 5, kExit = 7;

class TrayControllerTest : public ::testing::Test {
protected:
    void SetUp() override { launcher().reset(); }
    FakeLauncher& launcher() { return server_.launcher(); }
    TrayController controller(bool listening = true) {
        return TrayController(host_, server_.agent().shell, 8765, listening,
                              [this](const std::string& address) { updates_.push_back(address); });
    }
    static TrayLoopEvent click(std::size_t item) {
        return {.kind = TrayLoopEvent::Kind::MenuClick, .item = item};
    }
    static TrayLoopEvent user(std::uint8_t value) {
        return {.kind = TrayLoopEvent::Kind::User, .userEvent = value};
    }

    TestAgent server_;
    FakeTrayHost host_;
    std::vector<std::string> updates_;
};

TEST_F(TrayControllerTest, IconCarriesTheKoreanMenuInOrder) {
    setAutostart(server_.registry(), true);
    auto tray = controller();
    ASSERT_EQ(tray.start(), TrayError::None);
    const std::vector<MenuItem> expected = {
        {Kind::Plain, "열기", false},          {Kind::Plain, "설정", false},
        {Kind::Plain, "업데이트 확인", false}, {Kind::Separator, "", false},
        {Kind::Check, "자동 실행", true},      {Kind::Plain, "아이콘 숨기기", false},
        {Kind::Separator, "", false},          {Kind::Plain, "종료", false},
    };
    ASSERT_EQ(host_.menu.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host_.menu[i].kind, expected[i].kind) << i;
        EXPECT_EQ(host_.menu[i].label, expected[i].label) << i;
        EXPECT_EQ(host_.menu[i].checked, expected[i].checked) << i;
    }
    EXPECT_EQ(host_.tooltip, "Hubora 에이전트 — 실행 중");
    EXPECT_EQ(host_.image.rgba, trayIconImage().rgba);
    EXPECT_FALSE(host_.hidden);
    EXPECT_EQ(tray.pageAddress(), "http://127.0.0.1:8765");
}

TEST_F(TrayControllerTest, HiddenFlagKeepsTheIconHiddenFromTheStart) {
    setTrayHidden(server_.dataDir(), true);
    auto tray = controller();
    ASSERT_EQ(tray.start(), TrayError::None);
    EXPECT_TRUE(host_.hidden);
    EXPECT_FALSE(host_.menu[kAutostart].checked);
    tray.handle(user(kShowIcon));
    EXPECT_FALSE(host_.hidden);
}

TEST_F(TrayControllerTest, OpenAndSettingsOpenThePageAddress) {
    auto tray = controller();
    tray.start();
    EXPECT_EQ(tray.handle(click(kOpen)), std::nullopt);
    EXPECT_EQ(tray.handle(click(kSettings)), std::nullopt);
    EXPECT_EQ(launcher().opened(), (std::vector<std::string>{"http://127.0.0.1:8765",
                                                             "http://127.0.0.1:8765#settings"}));
    tray.handle(click(kUpdate));
    EXPECT_EQ(updates_, std::vector<std::string>{"http://127.0.0.1:8765"});
}

TEST_F(TrayControllerTest, AutostartItemTogglesTheMarkAndTheSetting) {
    setAutostart(server_.registry(), true);
    auto tray = controller();
    tray.start();
    tray.handle(click(kAutostart));
    EXPECT_FALSE(host_.checked.at(kAutostart));
    EXPECT_FALSE(isAutostartEnabled(server_.registry()));
    tray.handle(click(kAutostart));
    EXPECT_TRUE(host_.checked.at(kAutostart));
    EXPECT_TRUE(isAutostartEnabled(server_.registry()));
}

// The page (or anything else) may change the setting while the agent runs; the mark shown is
// read again each time the menu opens, and a click then toggles what the user saw.
TEST_F(TrayControllerTest, AutostartMarkIsReadAgainWhenTheMenuOpens) {
    auto tray = controller();
    tray.start();
    EXPECT_FALSE(host_.menu[kAutostart].checked);
    const TrayLoopEvent opening{.kind = TrayLoopEvent::Kind::MenuOpening};
    for (const bool on : {true, false, true}) {
        setAutostart(server_.registry(), on);
        EXPECT_EQ(tray.handle(opening), std::nullopt);
        EXPECT_EQ(host_.checked.at(kAutostart), on);
    }
    tray.handle(click(kAutostart));
    EXPECT_FALSE(host_.checked.at(kAutostart));
    EXPECT_FALSE(isAutostartEnabled(server_.registry()));
}

TEST_F(TrayControllerTest, SecondStartOpensThePage) {
    auto tray = controller();
    tray.start();
    EXPECT_EQ(tray.handle({.kind = TrayLoopEvent::Kind::SecondStart}), std::nullopt);
    EXPECT_EQ(launcher().opened(), std::vector<std::string>{"http://127.0.0.1:8765"});
}

TEST_F(TrayControllerTest, BalloonTellsWhenNoPortCouldBeBound) {
    controller(true).start();
    EXPECT_TRUE(host_.balloons.empty());
    controller(false).start();
    ASSERT_EQ(host_.balloons.size(), 1u);
    EXPECT_EQ(host_.balloons[0].first, "Hubora 에이전트");
    EXPECT_EQ(host_.balloons[0].second, noPortMessage(server_.agent().shell.ports));
    EXPECT_EQ(noPortMessage({8765, 8766, 8767}),
              "사용할 수 있는 포트가 없습니다 (8765, 8766, 8767). 포트를 쓰는 다른 프로그램을 "
              "종료한 뒤 Hubora를 다시 시작하세요.");
}

TEST_F(TrayControllerTest, BalloonTellsWhatTheAgentWasToldAtStart) {
    auto tray = controller();
    tray.tellAtStart("이전 버전으로 되돌렸습니다.");
    tray.start();
    ASSERT_EQ(host_.balloons.size(), 1u);
    EXPECT_EQ(host_.balloons[0].first, "Hubora 에이전트");
    EXPECT_EQ(host_.balloons[0].second, "이전 버전으로 되돌렸습니다.");
}

TEST_F(TrayControllerTest, HideItemHidesAndRemembers) {
    auto tray = controller();
    tray.start();
    tray.handle(click(kHide));
    EXPECT_TRUE(host_.hidden);
    EXPECT_TRUE(isTrayHidden(server_.dataDir()));
}

TEST_F(TrayControllerTest, UserEventsAndTheExitItem) {
    auto tray = controller();
    tray.start();
    EXPECT_EQ(tray.handle(user(kHideIcon)), std::nullopt);
    EXPECT_TRUE(host_.hidden);
    EXPECT_FALSE(isTrayHidden(server_.dataDir())); // only the page's route stores the choice
    EXPECT_EQ(tray.handle(user(kShowIcon)), std::nullopt);
    EXPECT_FALSE(host_.hidden);
    EXPECT_EQ(tray.handle(user(9)), std::nullopt);
    EXPECT_EQ(tray.handle(click(3)), std::nullopt);  // a separator
    EXPECT_EQ(tray.handle(click(42)), std::nullopt); // no such item
    EXPECT_EQ(tray.handle(user(kEndAgent)), 0);
    EXPECT_EQ(tray.handle(click(kExit)), 0);
    EXPECT_EQ(tray.handle({.kind = TrayLoopEvent::Kind::Close}), 0);
    EXPECT_TRUE(launcher().opened().empty());
}

TEST_F(TrayControllerTest, TheSessionsEndDoesTheLastWorkBeforeAnswering) {
    auto tray = controller();
    int lastWorkRuns = 0;
    tray.onSessionEnd([&] { ++lastWorkRuns; });
    EXPECT_EQ(tray.handle(click(kExit)), 0);
    EXPECT_EQ(lastWorkRuns, 0); // the ordinary exits leave it to the caller after the loop
    EXPECT_EQ(tray.handle({.kind = TrayLoopEvent::Kind::SessionEnd}), 0);
    EXPECT_EQ(lastWorkRuns, 1);
}

TEST_F(TrayControllerTest, RunEndsWithTheLoopOrTheStartUpFailure) {
    auto tray = controller();
    host_.posted = {kHideIcon, kEndAgent};
    const TrayOutcome ended = runTray(host_, tray);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(ended.failure, "");
    for (const auto& [error, message] :
         {std::pair{TrayError::Icon, "tray icon"}, std::pair{TrayError::Tray, "tray"}}) {
        host_.failure = error;
        EXPECT_EQ(runTray(host_, tray).failure, message);
    }
}

// The host offered the icon for as long as it was told to and the notification area never took
// it: the agent ends with the same failure as a refused start.
TEST_F(TrayControllerTest, IconThatNeverAppearsEndsTheLoopWithTheTrayFailure) {
    auto tray = controller();
    host_.loopEvents = {{.kind = TrayLoopEvent::Kind::IconFailed}};
    host_.posted = {kEndAgent};
    const TrayOutcome outcome = runTray(host_, tray);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.failure, "tray");
}

} // namespace
} // namespace hubora::test
