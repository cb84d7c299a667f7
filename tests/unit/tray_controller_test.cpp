// The tray's menu and events, driven through the controller with a fake host and launcher.
#include "core/agent_version.h"
#include "shell/desktop_settings.h"
#include "shell/tray_controller.h"
#include "support/fake_tray_host.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using Kind = MenuItem::Kind;

constexpr std::size_t id(TrayAction action) {
    return static_cast<std::size_t>(action);
}

class TrayControllerTest : public ::testing::Test {
protected:
    void SetUp() override { launcher().reset(); }
    FakeLauncher& launcher() { return server_.launcher(); }
    TrayController controller(std::optional<std::uint16_t> port = 8765) {
        return TrayController(host_, server_.agent().shell, port,
                              {.listenAgain = [this] { return freePort_; },
                               .checkForUpdates = [this] { ++checks_; },
                               .installUpdate = [this] { ++installs_; }});
    }
    static TrayLoopEvent click(TrayAction action) {
        return {.kind = TrayLoopEvent::Kind::MenuClick, .item = id(action)};
    }
    static TrayLoopEvent user(std::uint8_t value) {
        return {.kind = TrayLoopEvent::Kind::User, .userEvent = value};
    }
    static TrayLoopEvent event(TrayLoopEvent::Kind kind) { return {.kind = kind}; }
    const MenuItem* item(TrayAction action) const {
        for (const MenuItem& m : host_.menu)
            if (m.kind != Kind::Separator && m.id == id(action))
                return &m;
        return nullptr;
    }
    std::string lastBalloon() const {
        return host_.balloons.empty() ? "" : host_.balloons.back().second;
    }

    TestAgent server_;
    FakeTrayHost host_;
    std::optional<std::uint16_t> freePort_;
    int checks_ = 0;
    int installs_ = 0;
};

TEST_F(TrayControllerTest, MenuWithAPortOpensByDefaultAndHasAccessKeys) {
    setAutostart(server_.registry(), true);
    auto tray = controller();
    ASSERT_EQ(tray.start(), TrayError::None);
    const struct {
        Kind kind;
        std::string_view label;
        TrayAction action;
    } expected[] = {
        {Kind::Plain, "열기(&O)", TrayAction::Open},
        {Kind::Plain, "설정(&S)", TrayAction::Settings},
        {Kind::Plain, "업데이트 확인(&U)", TrayAction::CheckUpdates},
        {Kind::Separator, "", TrayAction::None},
        {Kind::Check, "자동 실행(&A)", TrayAction::Autostart},
        {Kind::Plain, "아이콘 숨기기(&H)", TrayAction::Hide},
        {Kind::Plain, "정보(&I)", TrayAction::About},
        {Kind::Separator, "", TrayAction::None},
        {Kind::Plain, "종료(&X)", TrayAction::Exit},
    };
    ASSERT_EQ(host_.menu.size(), std::size(expected));
    for (std::size_t i = 0; i < host_.menu.size(); ++i) {
        const MenuItem& m = host_.menu[i];
        EXPECT_EQ(m.kind, expected[i].kind) << i;
        EXPECT_EQ(m.label, expected[i].label) << i;
        EXPECT_EQ(m.id, id(expected[i].action)) << i;
        EXPECT_TRUE(m.enabled) << i;
        EXPECT_EQ(m.isDefault, expected[i].action == TrayAction::Open) << i;
        EXPECT_EQ(m.checked, expected[i].action == TrayAction::Autostart) << i;
    }
    EXPECT_EQ(host_.tooltip, "Hubora — 127.0.0.1:8765");
    EXPECT_FALSE(host_.hidden);
    EXPECT_FALSE(host_.ticks);
    EXPECT_TRUE(host_.balloons.empty());
    EXPECT_EQ(tray.pageAddress(), "http://127.0.0.1:8765");
}

TEST_F(TrayControllerTest, HiddenFlagKeepsTheIconHiddenFromTheStart) {
    setTrayHidden(server_.dataDir(), true);
    auto tray = controller();
    ASSERT_EQ(tray.start(), TrayError::None);
    EXPECT_TRUE(host_.hidden);
    EXPECT_FALSE(item(TrayAction::Autostart)->checked);
    tray.handle(user(kShowIcon));
    EXPECT_FALSE(host_.hidden);
}

TEST_F(TrayControllerTest, OpenSettingsClicksAndAboutOpenThePage) {
    auto tray = controller();
    tray.start();
    EXPECT_EQ(tray.handle(click(TrayAction::Open)), std::nullopt);
    EXPECT_EQ(tray.handle(click(TrayAction::Settings)), std::nullopt);
    EXPECT_EQ(tray.handle(event(TrayLoopEvent::Kind::Activate)), std::nullopt);
    EXPECT_EQ(tray.handle(click(TrayAction::About)), std::nullopt);
    EXPECT_EQ(launcher().opened(),
              (std::vector<std::string>{"http://127.0.0.1:8765", "http://127.0.0.1:8765#settings",
                                        "http://127.0.0.1:8765", "http://127.0.0.1:8765#agent"}));
    EXPECT_EQ(lastBalloon(), "Hubora 버전 " + std::string(kAgentVersion));
    tray.handle(click(TrayAction::CheckUpdates));
    EXPECT_EQ(checks_, 1);
    EXPECT_EQ(installs_, 0);
}

// Another program holds every port: nothing may send the user to its page, and the agent
// takes the first port that comes free, on its own or when asked.
TEST_F(TrayControllerTest, WithoutAPortNothingOpensAndTheAgentTriesAgain) {
    auto tray = controller(std::nullopt);
    ASSERT_EQ(tray.start(), TrayError::None);
    EXPECT_EQ(host_.tooltip, "Hubora — 포트 없음");
    EXPECT_FALSE(item(TrayAction::Open)->enabled);
    EXPECT_FALSE(item(TrayAction::Settings)->enabled);
    EXPECT_TRUE(item(TrayAction::Retry)->enabled);
    EXPECT_TRUE(item(TrayAction::Retry)->isDefault);
    EXPECT_FALSE(item(TrayAction::Open)->isDefault);
    EXPECT_EQ(host_.ticks, kPortRetryInterval);
    EXPECT_EQ(lastBalloon(), noPortMessage(server_.agent().shell.ports));
    EXPECT_EQ(tray.pageAddress(), "");

    for (const TrayLoopEvent& e :
         {click(TrayAction::Open), click(TrayAction::Settings), click(TrayAction::About),
          event(TrayLoopEvent::Kind::SecondStart), event(TrayLoopEvent::Kind::Tick)})
        EXPECT_EQ(tray.handle(e), std::nullopt);
    EXPECT_TRUE(launcher().opened().empty());
    const std::size_t told = host_.balloons.size();
    tray.handle(click(TrayAction::Retry)); // asked by the user: told that it failed again
    EXPECT_EQ(host_.balloons.size(), told + 1);
    tray.handle(event(TrayLoopEvent::Kind::Tick)); // on its own: silent
    EXPECT_EQ(host_.balloons.size(), told + 1);

    freePort_ = 8766;
    tray.handle(event(TrayLoopEvent::Kind::Tick));
    EXPECT_FALSE(host_.ticks);
    EXPECT_EQ(host_.tooltip, "Hubora — 127.0.0.1:8766");
    EXPECT_TRUE(item(TrayAction::Open)->enabled);
    EXPECT_TRUE(item(TrayAction::Open)->isDefault);
    EXPECT_EQ(item(TrayAction::Retry), nullptr);
    EXPECT_EQ(lastBalloon(), portFoundMessage(8766));
    EXPECT_EQ(portFoundMessage(8766), "이제 127.0.0.1:8766에서 실행 중입니다. 클릭하면 엽니다.");
    tray.handle(event(TrayLoopEvent::Kind::BalloonClick));
    EXPECT_EQ(launcher().opened(), std::vector<std::string>{"http://127.0.0.1:8766"});
    freePort_ = 8767; // already serving: never a second listener
    tray.handle(click(TrayAction::Retry));
    EXPECT_EQ(tray.pageAddress(), "http://127.0.0.1:8766");
}

TEST_F(TrayControllerTest, TheNoPortBalloonsClickTriesAgain) {
    auto tray = controller(std::nullopt);
    tray.start();
    freePort_ = 8767;
    tray.handle(event(TrayLoopEvent::Kind::BalloonClick));
    EXPECT_EQ(tray.pageAddress(), "http://127.0.0.1:8767");
    EXPECT_EQ(noPortMessage({8765, 8766, 8767}),
              "사용할 수 있는 포트가 없습니다 (8765, 8766, 8767). 다른 프로그램이 포트를 놓으면 "
              "바로 이어서 실행합니다. 메뉴의 '다시 시도'로 지금 확인할 수도 있습니다.");
}

// News from other threads (the update check) arrive as balloons; a click does what the news
// offers, once.
TEST_F(TrayControllerTest, NoticesFromOtherThreadsBecomeBalloonsThatAct) {
    auto tray = controller();
    tray.start();
    TrayEventSender& sender = server_.agent().shell.tray;
    EXPECT_FALSE(sender.tell({"Hubora", "lost", TrayAction::None})); // no loop yet
    sender.store([this](std::uint8_t e) { return host_.post(e); });
    ASSERT_TRUE(sender.tell({"새 버전 0.1.2", "버그 수정", TrayAction::InstallUpdate}));
    EXPECT_EQ(host_.posted, std::vector<std::uint8_t>{kNotice});
    tray.handle(user(kNotice));
    ASSERT_EQ(host_.balloons.size(), 1u);
    EXPECT_EQ(host_.balloons[0],
              (std::pair<std::string, std::string>{"새 버전 0.1.2", "버그 수정"}));
    tray.handle(event(TrayLoopEvent::Kind::BalloonClick));
    tray.handle(event(TrayLoopEvent::Kind::BalloonClick));
    EXPECT_EQ(installs_, 1);
    tray.handle(user(kNotice)); // nothing queued
    EXPECT_EQ(host_.balloons.size(), 1u);
}

TEST_F(TrayControllerTest, AutostartItemTogglesTheMarkAndTheSetting) {
    setAutostart(server_.registry(), true);
    auto tray = controller();
    tray.start();
    tray.handle(click(TrayAction::Autostart));
    EXPECT_FALSE(host_.checked.at(id(TrayAction::Autostart)));
    EXPECT_FALSE(isAutostartEnabled(server_.registry()));
    tray.handle(click(TrayAction::Autostart));
    EXPECT_TRUE(host_.checked.at(id(TrayAction::Autostart)));
    EXPECT_TRUE(isAutostartEnabled(server_.registry()));
}

// The page (or anything else) may change the setting while the agent runs; the mark shown is
// read again each time the menu opens, and a click then toggles what the user saw.
TEST_F(TrayControllerTest, AutostartMarkIsReadAgainWhenTheMenuOpens) {
    auto tray = controller();
    tray.start();
    EXPECT_FALSE(item(TrayAction::Autostart)->checked);
    const TrayLoopEvent opening{.kind = TrayLoopEvent::Kind::MenuOpening};
    for (const bool on : {true, false, true}) {
        setAutostart(server_.registry(), on);
        EXPECT_EQ(tray.handle(opening), std::nullopt);
        EXPECT_EQ(host_.checked.at(id(TrayAction::Autostart)), on);
    }
    tray.handle(click(TrayAction::Autostart));
    EXPECT_FALSE(host_.checked.at(id(TrayAction::Autostart)));
    EXPECT_FALSE(isAutostartEnabled(server_.registry()));
}

// Starting Hubora again is how a user asks to see it: the hidden icon comes back too.
TEST_F(TrayControllerTest, SecondStartShowsTheIconAndOpensThePage) {
    auto tray = controller();
    tray.start();
    tray.handle(click(TrayAction::Hide));
    EXPECT_EQ(tray.handle(event(TrayLoopEvent::Kind::SecondStart)), std::nullopt);
    EXPECT_FALSE(host_.hidden);
    EXPECT_FALSE(isTrayHidden(server_.dataDir()));
    EXPECT_EQ(launcher().opened(), std::vector<std::string>{"http://127.0.0.1:8765"});
}

TEST_F(TrayControllerTest, BalloonTellsWhatTheAgentWasToldAtStart) {
    auto tray = controller();
    tray.tellAtStart("이전 버전으로 되돌렸습니다.");
    tray.start();
    ASSERT_EQ(host_.balloons.size(), 1u);
    EXPECT_EQ(host_.balloons[0].first, "Hubora");
    EXPECT_EQ(host_.balloons[0].second, "이전 버전으로 되돌렸습니다.");
}

TEST_F(TrayControllerTest, HideItemHidesRemembersAndTellsTheWayBack) {
    auto tray = controller();
    tray.start();
    tray.handle(click(TrayAction::Hide));
    EXPECT_TRUE(host_.hidden);
    EXPECT_TRUE(isTrayHidden(server_.dataDir()));
    EXPECT_EQ(lastBalloon(), "아이콘을 숨겼습니다. 다시 표시하려면 Hubora를 다시 실행하거나 시작 "
                             "페이지의 에이전트 탭에서 켜세요.");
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
    EXPECT_EQ(tray.handle(click(TrayAction::None)), std::nullopt); // a separator
    EXPECT_EQ(tray.handle({.kind = TrayLoopEvent::Kind::MenuClick, .item = 42}),
              std::nullopt); // no such item
    EXPECT_EQ(tray.handle(user(kEndAgent)), 0);
    EXPECT_EQ(tray.handle(click(TrayAction::Exit)), 0);
    EXPECT_EQ(tray.handle({.kind = TrayLoopEvent::Kind::Close}), 0);
    EXPECT_TRUE(launcher().opened().empty());
}

TEST_F(TrayControllerTest, TheSessionsEndDoesTheLastWorkBeforeAnswering) {
    auto tray = controller();
    int lastWorkRuns = 0;
    tray.onSessionEnd([&] { ++lastWorkRuns; });
    EXPECT_EQ(tray.handle(click(TrayAction::Exit)), 0);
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
