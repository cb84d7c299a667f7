// The tray on a desktop (Wine under Xvfb): the shell's messages for clicks and keys as Windows
// sends them to a version-4 icon, the menu they open with its default item, the balloons and what
// clicking them does, the retry that takes a port once another program lets go of it, and the
// update news against a stand-in update host. With HUBORA_SHOTS set, the screen is saved there as
// a PNG at each step worth looking at.
#include "agent/tray_jobs.h"
#include "platform/file_ops.h"
#include "platform/net.h"
#include "platform/png_writer.h"
#include "platform/win32/agent_window.h"
#include "shell/desktop_settings.h"
#include "support/fake_http_client.h"
#include "support/test_server.h"
#include "support/update_keys.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <windows.h>

// After windows.h, which it needs.
#include <shellapi.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

// As the shell sends them: WM_APP + 2 is the icon's callback message, 1 its id.
constexpr UINT kIconMessage = WM_APP + 2;

bool within(std::chrono::seconds limit, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done())
            return true;
        std::this_thread::sleep_for(50ms);
    }
    return done();
}

// The real host, with a record of the balloons it was asked to show.
class RecordingHost final : public TrayHost {
public:
    explicit RecordingHost(std::unique_ptr<TrayHost> real) : real_(std::move(real)) {}
    bool post(std::uint8_t e) override { return real_->post(e); }
    TrayError createIcon(const std::string& tip, const std::vector<MenuItem>& menu,
                         bool hidden) override {
        return real_->createIcon(tip, menu, hidden);
    }
    void setIconHidden(bool hidden) override { real_->setIconHidden(hidden); }
    void setMenu(const std::vector<MenuItem>& menu) override { real_->setMenu(menu); }
    void setChecked(std::size_t id, bool checked) override { real_->setChecked(id, checked); }
    void setTooltip(const std::string& tip) override {
        std::lock_guard lock(mutex_);
        tooltip_ = tip;
        real_->setTooltip(tip);
    }
    void notify(const std::string& title, const std::string& text) override {
        {
            std::lock_guard lock(mutex_);
            balloons_.push_back(title + ": " + text);
        }
        real_->notify(title, text);
    }
    void startTicks(std::chrono::seconds interval) override { real_->startTicks(interval); }
    void stopTicks() override { real_->stopTicks(); }
    int run(const Handler& handler) override { return real_->run(handler); }

    std::vector<std::string> balloons() {
        std::lock_guard lock(mutex_);
        return balloons_;
    }
    bool told(std::string_view text) {
        for (const std::string& b : balloons())
            if (b.find(text) != std::string::npos)
                return true;
        return false;
    }
    std::string tooltip() {
        std::lock_guard lock(mutex_);
        return tooltip_;
    }

private:
    std::unique_ptr<TrayHost> real_;
    std::mutex mutex_;
    std::vector<std::string> balloons_;
    std::string tooltip_;
};

struct ShownItem {
    std::wstring label;
    bool grayed = false;
    bool isDefault = false;
};

class TrayOnADesktop : public ::testing::Test {
protected:
    void SetUp() override {
        launcher().reset();
        auto real = createSystemTrayHost();
        ASSERT_NE(real, nullptr);
        host_ = std::make_unique<RecordingHost>(std::move(real));
        agent_.tray().store([h = host_.get()](std::uint8_t e) { return h->post(e); });
    }

    FakeLauncher& launcher() { return agent_.launcher(); }

    // Runs the tray on this thread, as the agent does, and `steps` on another; the loop ends
    // when they are done.
    void runWith(std::optional<std::uint16_t> port, TrayJobs jobs,
                 const std::function<void()>& steps) {
        TrayController controller(*host_, agent_.agent().shell, port, std::move(jobs));
        std::thread prober([&] {
            ASSERT_TRUE(within(30s, [&] { return window() != nullptr; }));
            steps();
            host_->post(kEndAgent);
        });
        const TrayOutcome outcome = runTray(*host_, controller);
        prober.join();
        EXPECT_EQ(outcome.failure, "");
        EXPECT_EQ(outcome.exitCode, 0);
    }

    static HWND window() { return ::FindWindowW(kAgentWindowClass, nullptr); }
    static void icon(UINT event) {
        ::PostMessageW(window(), kIconMessage, MAKEWPARAM(300, 300), MAKELPARAM(event, 1));
    }
    static HWND openMenuWindow() {
        const HWND menu = ::FindWindowW(L"#32768", nullptr);
        return menu && ::IsWindowVisible(menu) ? menu : nullptr;
    }

    // Opens the menu as a right click does and reads what it shows.
    std::vector<ShownItem> openMenu() {
        icon(WM_CONTEXTMENU);
        std::vector<ShownItem> items;
        if (!within(10s, [] { return openMenuWindow() != nullptr; }))
            return items;
        const auto menu =
            reinterpret_cast<HMENU>(::SendMessageW(openMenuWindow(), MN_GETHMENU, 0, 0));
        const UINT byDefault = ::GetMenuDefaultItem(menu, FALSE, 0);
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t label[128] = {};
            ::GetMenuStringW(menu, static_cast<UINT>(i), label, 128, MF_BYPOSITION);
            const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
            items.push_back(
                {label, (state & MF_GRAYED) != 0, ::GetMenuItemID(menu, i) == byDefault});
        }
        return items;
    }
    // Chooses an item by its access key, as typing it in the open menu does.
    static void press(wchar_t key) {
        ::PostMessageW(openMenuWindow(), WM_CHAR, key, 0);
        within(10s, [] { return openMenuWindow() == nullptr; });
    }
    static void closeMenu() {
        ::PostMessageW(openMenuWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
        within(10s, [] { return openMenuWindow() == nullptr; });
    }
    bool opened(std::vector<std::string> expected) {
        return within(10s, [&] { return launcher().opened() == expected; });
    }

    // The whole screen as a PNG in HUBORA_SHOTS, when that is set.
    static void shot(const char* name) {
        wchar_t folder[MAX_PATH];
        if (!::GetEnvironmentVariableW(L"HUBORA_SHOTS", folder, MAX_PATH))
            return;
        std::this_thread::sleep_for(1500ms); // what was asked for is drawn
        const int w = ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
        const int h = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
        const HDC screen = ::GetDC(nullptr);
        const HDC memory = ::CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h; // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        ::BitBlt(memory, 0, 0, w, h, screen, ::GetSystemMetrics(SM_XVIRTUALSCREEN),
                 ::GetSystemMetrics(SM_YVIRTUALSCREEN), SRCCOPY);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        const auto* bgra = static_cast<const std::uint8_t*>(bits);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = bgra[i + 2];
            rgba[i + 1] = bgra[i + 1];
            rgba[i + 2] = bgra[i];
            rgba[i + 3] = 255;
        }
        ::SelectObject(memory, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
        const std::string png =
            encodeRgbaPng(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h), rgba);
        const std::filesystem::path file =
            std::filesystem::path(folder) / (std::string(name) + ".png");
        (void)writeNewFile(file, png);
    }

    TestAgent agent_;
    std::unique_ptr<RecordingHost> host_;
};

TEST_F(TrayOnADesktop, MenuDefaultItemAccessKeysClicksAndBalloons) {
    const std::string page = "http://127.0.0.1:8765";
    runWith(8765, {}, [&] {
        const std::vector<ShownItem> items = openMenu();
        shot("tray-menu");
        const std::vector<std::wstring> labels = {
            L"열기(&O)",      L"설정(&S)",          L"업데이트 확인(&U)", L"",
            L"자동 실행(&A)", L"아이콘 숨기기(&H)", L"정보(&I)",          L"",
            L"종료(&X)"};
        ASSERT_EQ(items.size(), labels.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].label, labels[i]) << i;
            EXPECT_TRUE(labels[i].empty() || !items[i].grayed) << i; // separators are grey
            EXPECT_EQ(items[i].isDefault, i == 0) << i;
        }
        press(L's');
        EXPECT_TRUE(opened({page + "#settings"}));

        // A double click starts as a single click: one gesture, one page.
        icon(NIN_SELECT);
        icon(WM_LBUTTONDBLCLK);
        EXPECT_TRUE(opened({page + "#settings", page}));
        std::this_thread::sleep_for(std::chrono::milliseconds(::GetDoubleClickTime() + 200));
        icon(NIN_KEYSELECT);
        EXPECT_TRUE(opened({page + "#settings", page, page}));

        openMenu();
        press(L'i');
        EXPECT_TRUE(within(10s, [&] { return host_->told("Hubora: Hubora 버전 "); }));
        EXPECT_TRUE(opened({page + "#settings", page, page, page + "#agent"}));
        shot("balloon-about");

        openMenu();
        press(L'h');
        EXPECT_TRUE(within(10s, [&] { return host_->told("아이콘을 숨겼습니다"); }));
        EXPECT_TRUE(isTrayHidden(agent_.dataDir()));
        shot("balloon-hidden");
        // Starting Hubora again brings the icon back.
        ::PostMessageW(window(), ::RegisterWindowMessageW(kSecondStartMessage), 0, 0);
        EXPECT_TRUE(within(10s, [&] { return !isTrayHidden(agent_.dataDir()); }));
        EXPECT_TRUE(opened({page + "#settings", page, page, page + "#agent", page}));
    });
}

// Another program holds the port; once it lets go, the agent's next try takes it and says so,
// and a click on that balloon opens the page it now serves.
TEST_F(TrayOnADesktop, WithoutAPortTheAgentTakesTheFirstOneThatFreesUp) {
    net::startup();
    auto held = net::listenLoopback(0, 1);
    ASSERT_TRUE(held);
    const std::uint16_t port = *net::localPort(*held);
    std::optional<net::Socket> ours;
    TrayJobs jobs{.listenAgain = [&]() -> std::optional<std::uint16_t> {
                      auto s = net::listenLoopback(port, 1);
                      if (!s)
                          return std::nullopt;
                      ours = std::move(*s);
                      return port;
                  },
                  .checkForUpdates = {},
                  .installUpdate = {},
                  .retryEvery = 1s};
    runWith(std::nullopt, std::move(jobs), [&] {
        EXPECT_TRUE(within(10s, [&] { return host_->told("사용할 수 있는 포트가 없습니다"); }));
        shot("balloon-no-port");
        const std::vector<ShownItem> items = openMenu();
        shot("tray-menu-no-port");
        ASSERT_GE(items.size(), 3u);
        EXPECT_EQ(items[0].label, L"열기(&O)");
        EXPECT_TRUE(items[0].grayed);
        EXPECT_FALSE(items[0].isDefault);
        EXPECT_TRUE(items[1].grayed);
        EXPECT_EQ(items[2].label, L"다시 시도(&R)");
        EXPECT_TRUE(items[2].isDefault);
        closeMenu();
        icon(NIN_SELECT);                    // tries again at once: still held
        std::this_thread::sleep_for(2500ms); // and a few ticks pass
        EXPECT_EQ(host_->tooltip(), "");
        EXPECT_TRUE(launcher().opened().empty());

        held.reset();
        EXPECT_TRUE(within(20s, [&] { return host_->told("에서 실행 중입니다"); }));
        EXPECT_EQ(host_->tooltip(), "Hubora — 127.0.0.1:" + std::to_string(port));
        shot("balloon-port-found");
        icon(NIN_BALLOONUSERCLICK);
        EXPECT_TRUE(opened({"http://127.0.0.1:" + std::to_string(port)}));
        const std::vector<ShownItem> after = openMenu();
        ASSERT_FALSE(after.empty());
        EXPECT_FALSE(after[0].grayed);
        EXPECT_TRUE(after[0].isDefault);
        closeMenu();
    });
}

// The menu's update check against a stand-in update host: the news in a balloon, and nothing
// fetched beyond the manifest until the user clicks it.
TEST_F(TrayOnADesktop, UpdateCheckTellsItsNewsInABalloon) {
    auto client = std::make_unique<FakeHttpClient>();
    FakeHttpClient& http = *client;
    Upstreams upstreams;
    upstreams.update = "https://updates.example";
    TestAgent updating(std::span<const Asset>{}, upstreams, std::move(client));
    updating.agent().update.publicKey = kTestUpdateKey;
    const std::string manifestUrl = "https://updates.example/updates/agent.json";
    const auto publish = [&](std::string_view version) {
        // A build the test key has signed for both versions.
        const std::string sha = sha256Hex(std::string(200'000, 'B'));
        http.on(
            manifestUrl,
            FakeResponse::ok(R"({"version":")" + std::string(version) +
                             R"(","url":"https://updates.example/a.exe","notes":"빨라졌습니다",)"
                             R"("sha256":")" +
                             sha + R"(","signature":")" + testSignature(version, sha) + "\"}"));
    };
    TrayUpdate update(updating.agent().update);
    runWith(8765, trayJobs(agent_.tray(), update, {}), [&] {
        const struct {
            std::function<void()> setup;
            const char* news;
            const char* name;
        } cases[] = {
            {[&] { publish("0.1.2"); }, "새 버전 0.1.2: 빨라졌습니다\n클릭하면 설치합니다.",
             "balloon-update-new"},
            {[&] { publish("0.1.1"); }, "Hubora: 최신 버전입니다 (0.1.1)",
             "balloon-update-current"},
            {[&] { http.on(manifestUrl, FakeResponse::withStatus(500)); },
             "Hubora: 업데이트를 확인하지 못했습니다. 네트워크 오류", "balloon-update-failed"},
        };
        for (const auto& c : cases) {
            c.setup();
            openMenu();
            press(L'u');
            EXPECT_TRUE(within(20s, [&] { return host_->told(c.news); })) << c.news;
            shot(c.name);
        }
        EXPECT_EQ(http.requested(), std::vector<std::string>(3, manifestUrl));
    });
}

} // namespace
} // namespace hubora::test
