// The tray icon on a private session bus: a dbus-daemon of the test's own, with the test playing
// the desktop's StatusNotifierWatcher, its menu host and its notification server.
#include "platform/posix/status_notifier.h"
#include "platform/tray_host.h"
#include "support/test_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

extern char** environ;

namespace hubora::test {
namespace {

using namespace std::chrono_literals;
using Kind = TrayLoopEvent::Kind;

TEST(DbusMenuLabelTest, AccessKeysAndUnderscores) {
    const std::pair<std::string, std::string> cases[] = {
        {"열기(&O)", "열기(_O)"}, {"a_b", "a__b"}, {"A&&B", "A&B"}, {"", ""}, {"끝&", "끝_"}};
    for (const auto& [windows, dbus] : cases)
        EXPECT_EQ(dbusMenuLabel(windows), dbus) << windows;
}

// A bus daemon for this test alone, reached through DBUS_SESSION_BUS_ADDRESS as a desktop's is.
class PrivateBus {
public:
    PrivateBus() : dir_(freshTempDir()) {
        const std::string address = "--address=unix:path=" + (dir_ / "bus").string();
        const char* argv[] = {"dbus-daemon", "--session",     "--nofork",
                              "--nosyslog",  address.c_str(), nullptr};
        // Its complaint that it may not raise its descriptor limit is not the test's business.
        posix_spawn_file_actions_t quiet;
        ::posix_spawn_file_actions_init(&quiet);
        ::posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (::posix_spawnp(&pid_, "dbus-daemon", &quiet, nullptr, const_cast<char**>(argv),
                           environ) != 0)
            pid_ = -1;
        ::posix_spawn_file_actions_destroy(&quiet);
        for (int i = 0; i < 100 && !std::filesystem::exists(dir_ / "bus"); ++i)
            std::this_thread::sleep_for(50ms);
        ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (dir_ / "bus").string()).c_str(), 1);
    }
    ~PrivateBus() {
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    bool running() const { return pid_ > 0 && std::filesystem::exists(dir_ / "bus"); }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
};

// One dbusmenu node as the host reads it: its id, its properties as text, its children.
struct Node {
    std::int32_t id = 0;
    std::map<std::string, std::string> props;
    std::vector<Node> children;
};

std::string readVariantText(sd_bus_message* m) {
    char type = 0;
    const char* contents = nullptr;
    sd_bus_message_peek_type(m, &type, &contents);
    sd_bus_message_enter_container(m, 'v', contents);
    std::string text;
    if (std::strcmp(contents, "s") == 0) {
        const char* s = nullptr;
        sd_bus_message_read(m, "s", &s);
        text = s;
    } else if (std::strcmp(contents, "b") == 0) {
        int b = 0;
        sd_bus_message_read(m, "b", &b);
        text = b ? "true" : "false";
    } else if (std::strcmp(contents, "i") == 0) {
        std::int32_t i = 0;
        sd_bus_message_read(m, "i", &i);
        text = std::to_string(i);
    } else {
        sd_bus_message_skip(m, contents);
    }
    sd_bus_message_exit_container(m);
    return text;
}

Node readNode(sd_bus_message* m) {
    Node node;
    sd_bus_message_enter_container(m, 'r', "ia{sv}av");
    sd_bus_message_read(m, "i", &node.id);
    sd_bus_message_enter_container(m, 'a', "{sv}");
    while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
        const char* key = nullptr;
        sd_bus_message_read(m, "s", &key);
        node.props[key] = readVariantText(m);
        sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
    sd_bus_message_enter_container(m, 'a', "v");
    while (sd_bus_message_enter_container(m, 'v', "(ia{sv}av)") > 0) {
        node.children.push_back(readNode(m));
        sd_bus_message_exit_container(m);
    }
    sd_bus_message_exit_container(m);
    sd_bus_message_exit_container(m);
    return node;
}

// The desktop's side: the watcher the item registers with, and a notification server whose
// notifications the user clicks at once.
class Desktop {
public:
    Desktop() { sd_bus_open_user(&bus_); }
    ~Desktop() { sd_bus_flush_close_unref(bus_); }

    void becomeWatcher() {
        sd_bus_add_object(bus_, nullptr, "/StatusNotifierWatcher", onWatcherCall, this);
        sd_bus_request_name(bus_, "org.kde.StatusNotifierWatcher", 0);
    }
    void becomeNotificationServer() {
        sd_bus_add_object(bus_, nullptr, "/org/freedesktop/Notifications", onNotificationCall,
                          this);
        sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0);
    }

    // Serves the bus until the item has registered; its bus name, or empty.
    std::string waitForItem() {
        for (auto end = std::chrono::steady_clock::now() + 10s;
             item_.empty() && std::chrono::steady_clock::now() < end;) {
            if (sd_bus_process(bus_, nullptr) == 0)
                sd_bus_wait(bus_, 100'000);
        }
        return item_;
    }
    void serveFor(std::chrono::milliseconds time) {
        for (auto end = std::chrono::steady_clock::now() + time;
             std::chrono::steady_clock::now() < end;)
            if (sd_bus_process(bus_, nullptr) == 0)
                sd_bus_wait(bus_, 20'000);
    }

    Node layout() {
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        Node root;
        if (sd_bus_call_method(bus_, item_.c_str(), "/MenuBar", "com.canonical.dbusmenu",
                               "GetLayout", &error, &reply, "iias", 0, -1, 0) >= 0) {
            std::uint32_t revision = 0;
            sd_bus_message_read(reply, "u", &revision);
            root = readNode(reply);
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        return root;
    }
    std::string itemProperty(const char* name) {
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        std::string text;
        if (sd_bus_call_method(bus_, item_.c_str(), "/StatusNotifierItem",
                               "org.freedesktop.DBus.Properties", "Get", &error, &reply, "ss",
                               "org.kde.StatusNotifierItem", name) >= 0)
            text = readVariantText(reply);
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        return text;
    }
    // The first pixel of the first picture, as the item sends it (ARGB).
    std::vector<std::uint8_t> firstPixel() {
        sd_bus_message* reply = nullptr;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        std::vector<std::uint8_t> pixel;
        if (sd_bus_call_method(bus_, item_.c_str(), "/StatusNotifierItem",
                               "org.freedesktop.DBus.Properties", "Get", &error, &reply, "ss",
                               "org.kde.StatusNotifierItem", "IconPixmap") >= 0) {
            sd_bus_message_enter_container(reply, 'v', "a(iiay)");
            sd_bus_message_enter_container(reply, 'a', "(iiay)");
            sd_bus_message_enter_container(reply, 'r', "iiay");
            std::int32_t w = 0, h = 0;
            const void* bytes = nullptr;
            std::size_t size = 0;
            sd_bus_message_read(reply, "ii", &w, &h);
            sd_bus_message_read_array(reply, 'y', &bytes, &size);
            const auto* b = static_cast<const std::uint8_t*>(bytes);
            if (size >= 4)
                pixel.assign(b, b + 4);
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        return pixel;
    }
    bool call(const char* path, const char* interface, const char* member, const char* types,
              std::int32_t id, const char* text = nullptr) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int r = std::strcmp(types, "isvu") == 0
                          ? sd_bus_call_method(bus_, item_.c_str(), path, interface, member, &error,
                                               nullptr, types, id, text, "s", "", 0u)
                          : sd_bus_call_method(bus_, item_.c_str(), path, interface, member, &error,
                                               nullptr, types, id, 0);
        sd_bus_error_free(&error);
        return r >= 0;
    }

private:
    static int onWatcherCall(sd_bus_message* m, void* data, sd_bus_error*) {
        if (!sd_bus_message_is_method_call(m, "org.kde.StatusNotifierWatcher",
                                           "RegisterStatusNotifierItem"))
            return 0;
        const char* name = nullptr;
        sd_bus_message_read(m, "s", &name);
        static_cast<Desktop*>(data)->item_ = name;
        return sd_bus_reply_method_return(m, nullptr);
    }
    static int onNotificationCall(sd_bus_message* m, void* data, sd_bus_error*) {
        if (!sd_bus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify"))
            return 0;
        sd_bus_reply_method_return(m, "u", 7u);
        return sd_bus_emit_signal(static_cast<Desktop*>(data)->bus_,
                                  "/org/freedesktop/Notifications", "org.freedesktop.Notifications",
                                  "ActionInvoked", "us", 7u, "default");
    }

    sd_bus* bus_ = nullptr;
    std::string item_;
};

const std::size_t kOpen = 1, kAutostart = 5, kQuit = 8;

std::vector<MenuItem> menu() {
    return {{.label = "열기(&O)", .id = kOpen, .isDefault = true},
            {.kind = MenuItem::Kind::Separator, .label = ""},
            {.kind = MenuItem::Kind::Check, .label = "자동 실행(&A)", .id = kAutostart},
            {.label = "다시 시도(&R)", .id = 3, .enabled = false},
            {.kind = MenuItem::Kind::Separator, .label = ""},
            {.label = "종료(&X)", .id = kQuit}};
}

// The agent's side: the real tray loop on a thread of its own, noting what it hears. Choosing
// the check item ticks it, as the controller does; the exit item ends the loop.
class Agent {
public:
    Agent() {
        thread_ = std::thread([this] {
            auto host = createSystemTrayHost({}, {{1, {0x11, 0x22, 0x33, 0x44}}});
            host->createIcon("Hubora — 127.0.0.1:8765", menu(), false);
            host->run([&](const TrayLoopEvent& event) -> std::optional<int> {
                if (event.kind == Kind::MenuClick && event.item == kAutostart)
                    host->setChecked(kAutostart, true);
                if (event.kind == Kind::Activate)
                    host->notify("Hubora", "실행 중입니다");
                std::lock_guard lock(mutex_);
                heard_.push_back(event);
                changed_.notify_all();
                if (event.kind == Kind::MenuClick && event.item == kQuit)
                    return 0;
                return std::nullopt;
            });
        });
    }
    ~Agent() { thread_.join(); }

    bool heard(Kind kind, std::size_t item = 0, std::chrono::seconds patience = 10s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, patience, [&] {
            return std::any_of(heard_.begin(), heard_.end(), [&](const TrayLoopEvent& e) {
                return e.kind == kind && (kind != Kind::MenuClick || e.item == item);
            });
        });
    }

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<TrayLoopEvent> heard_;
};

class StatusNotifierTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!bus_.running())
            GTEST_SKIP() << "dbus-daemon is not installed";
    }
    PrivateBus bus_;
};

TEST_F(StatusNotifierTest, MenuChecksClicksActivationAndBalloonsOverTheBus) {
    Desktop desktop;
    desktop.becomeWatcher();
    desktop.becomeNotificationServer();
    Agent agent;
    ASSERT_THAT(desktop.waitForItem(), ::testing::StartsWith("org.kde.StatusNotifierItem-"));

    EXPECT_EQ(desktop.itemProperty("Status"), "Active");
    EXPECT_EQ(desktop.itemProperty("Menu"), "");
    EXPECT_EQ(desktop.firstPixel(), (std::vector<std::uint8_t>{0x44, 0x11, 0x22, 0x33}));
    Node root = desktop.layout();
    ASSERT_EQ(root.children.size(), 6u);
    EXPECT_EQ(root.children[0].props["label"], "열기(_O)");
    EXPECT_EQ(root.children[1].props["type"], "separator");
    EXPECT_NE(root.children[1].id, root.children[4].id);
    EXPECT_EQ(root.children[2].props["toggle-type"], "checkmark");
    EXPECT_EQ(root.children[2].props["toggle-state"], "0");
    EXPECT_EQ(root.children[3].props["enabled"], "false");

    // A greyed item does nothing; the check item is ticked by the click the agent hears.
    EXPECT_TRUE(desktop.call("/MenuBar", "com.canonical.dbusmenu", "Event", "isvu", 3, "clicked"));
    EXPECT_TRUE(desktop.call("/MenuBar", "com.canonical.dbusmenu", "Event", "isvu",
                             static_cast<std::int32_t>(kAutostart), "clicked"));
    EXPECT_TRUE(agent.heard(Kind::MenuClick, kAutostart));
    // Heard in order: had the greyed item's click come through, it would be here by now.
    EXPECT_FALSE(agent.heard(Kind::MenuClick, 3, 0s));
    desktop.serveFor(200ms);
    EXPECT_EQ(desktop.layout().children[2].props["toggle-state"], "1");

    EXPECT_TRUE(desktop.call("/MenuBar", "com.canonical.dbusmenu", "AboutToShow", "i", 0));
    EXPECT_TRUE(agent.heard(Kind::MenuOpening));
    // A click on the icon opens the page; the test's agent answers with a balloon, and the
    // notification server's click on it comes back as the balloon's click.
    EXPECT_TRUE(
        desktop.call("/StatusNotifierItem", "org.kde.StatusNotifierItem", "Activate", "ii", 0));
    EXPECT_TRUE(agent.heard(Kind::Activate));
    desktop.serveFor(300ms);
    EXPECT_TRUE(agent.heard(Kind::BalloonClick));

    EXPECT_TRUE(desktop.call("/MenuBar", "com.canonical.dbusmenu", "Event", "isvu",
                             static_cast<std::int32_t>(kQuit), "clicked"));
}

TEST_F(StatusNotifierTest, RegistersWhenTheWatcherAppearsLater) {
    Desktop desktop;
    Agent agent;
    std::this_thread::sleep_for(300ms); // the item's first registration finds no watcher
    desktop.becomeWatcher();
    ASSERT_THAT(desktop.waitForItem(), ::testing::StartsWith("org.kde.StatusNotifierItem-"));
    EXPECT_TRUE(desktop.call("/MenuBar", "com.canonical.dbusmenu", "Event", "isvu",
                             static_cast<std::int32_t>(kQuit), "clicked"));
}

TEST(StatusNotifierNoBusTest, TheLoopRunsWithoutABus) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
    auto host = createSystemTrayHost();
    EXPECT_EQ(host->createIcon("Hubora", menu(), false), TrayError::None);
    host->setChecked(kAutostart, true);
    host->notify("Hubora", "no bus");
    ASSERT_TRUE(host->post(42));
    EXPECT_EQ(host->run([](const TrayLoopEvent& e) -> std::optional<int> {
        return e.kind == Kind::User ? std::optional<int>(e.userEvent) : std::nullopt;
    }),
              42);
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

} // namespace
} // namespace hubora::test
