// Starts the real agent binary and talks to it over loopback.
#include "platform/net.h"
#include "posix/other_user.h"
#include "support/fake_upstream.h"
#include "support/ws_client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace hubora {
namespace {

using namespace std::chrono_literals;

std::uint16_t freePort() {
    auto s = net::listenLoopback(0, 1);
    return *net::localPort(*s);
}

// Where the fake desktop opener (see AgentProcessTest) keeps what it was asked to open.
std::filesystem::path openedRecord(const std::filesystem::path& dir) {
    return dir / "opened.txt";
}

class AgentProcess {
public:
    AgentProcess(const std::string& ports, const std::filesystem::path& dataDir,
                 std::vector<std::string> extraEnv = {}) {
        std::vector<std::string> env = {"HUBORA_PORTS=" + ports, "LOCALAPPDATA=" + dataDir.string(),
                                        "HOME=" + dataDir.string(),
                                        "PATH=" + (dataDir / "bin").string() + ":/usr/bin:/bin"};
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(HUBORA_AGENT_BIN), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        EXPECT_EQ(posix_spawn(&pid_, HUBORA_AGENT_BIN, &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~AgentProcess() {
        if (!ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void signal(int number) { ::kill(pid_, number); }

    // The exit status once the process has ended by itself within the time-out.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::nullopt;
    }

private:
    pid_t pid_ = 0;
    bool ended_ = false;
};

std::string request(std::uint16_t port, std::string_view text) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (auto s = net::connectLoopback(port)) {
            net::sendAll(*s, text);
            net::setTimeouts(*s, 5s, 5s);
            std::string out;
            char buf[4096];
            long n;
            while ((n = net::receive(*s, buf, sizeof buf)) > 0)
                out.append(buf, static_cast<std::size_t>(n));
            return out;
        }
        std::this_thread::sleep_for(50ms);
    }
    return "(no connection)";
}

class AgentProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        net::startup();
        dir_ = std::filesystem::temp_directory_path() /
               ("hubora-it-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_ / "bin");
        // The desktop opener records its arguments, one a line, instead of opening anything.
        const auto opener = dir_ / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '"
                              << openedRecord(dir_).string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A profile where the first start has already happened.
    void markFirstStartDone() {
        std::filesystem::create_directories(dir_ / "Hubora");
        std::ofstream(dir_ / "Hubora" / "autostart_init") << "1";
        std::ofstream(dir_ / "Hubora" / "first_run_done") << "1";
    }
    std::string opened(std::size_t atLeastLines = 0) {
        std::string text;
        for (int i = 0; i < 300; ++i) {
            std::ifstream in(openedRecord(dir_));
            std::stringstream all;
            all << in.rdbuf();
            text = all.str();
            if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >=
                atLeastLines)
                break;
            std::this_thread::sleep_for(10ms);
        }
        return text;
    }

    std::filesystem::path dir_;
};

const std::string kNotFound = "HTTP/1.1 404 Not Found\r\n"
                              "Content-Type: application/json; charset=utf-8\r\n"
                              "Access-Control-Allow-Origin: *\r\n"
                              "Content-Length: 21\r\n"
                              "Connection: close\r\n\r\n"
                              "{\"error\":\"not found\"}";

std::string jsonAnswer(std::string_view body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
           "Access-Control-Allow-Origin: *\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
}

std::string post(std::uint16_t port, std::string_view target) {
    return request(port, "POST " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

TEST_F(AgentProcessTest, ServesOnTheFirstFreeCandidate) {
    markFirstStartDone();
    const std::uint16_t first = freePort(), second = freePort();
    auto taken = net::listenLoopback(first, 1); // another program holds the first port
    AgentProcess agent(std::to_string(first) + "," + std::to_string(second), dir_);
    EXPECT_EQ(request(second, "GET /v1/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"), kNotFound);
}

TEST_F(AgentProcessTest, FirstStartSwitchesAutostartOnAndOpensThePageOnce) {
    const std::uint16_t port = freePort();
    {
        AgentProcess agent(std::to_string(port), dir_);
        EXPECT_EQ(opened(1), "http://127.0.0.1:" + std::to_string(port) + "\n");
        EXPECT_EQ(post(port, "/v1/agent"),
                  jsonAnswer(R"({"trayHidden":false,"autostart":true,"version":"0.1.1"})"));
        EXPECT_TRUE(std::filesystem::exists(dir_ / "Hubora" / "autostart_init"));
        EXPECT_TRUE(std::filesystem::exists(dir_ / "Hubora" / "first_run_done"));
        EXPECT_EQ(post(port, "/v1/autostart?on=false"), jsonAnswer(R"({"autostart":false})"));
    }
    // The next start leaves both alone.
    const std::uint16_t next = freePort();
    AgentProcess again(std::to_string(next), dir_);
    EXPECT_EQ(post(next, "/v1/agent"),
              jsonAnswer(R"({"trayHidden":false,"autostart":false,"version":"0.1.1"})"));
    std::this_thread::sleep_for(800ms);
    EXPECT_EQ(opened(), "http://127.0.0.1:" + std::to_string(port) + "\n");
}

TEST_F(AgentProcessTest, QuitAnswersAndThenEndsWithExitCodeZero) {
    markFirstStartDone();
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_);
    EXPECT_EQ(post(port, "/v1/tray?show=0"), jsonAnswer(R"({"trayHidden":true})"));
    // A quit that arrives before start-up has reached the tray is answered and changes nothing,
    // so it is asked again until the agent has gone.
    std::optional<int> code;
    for (int attempt = 0; attempt < 20 && !code; ++attempt) {
        EXPECT_EQ(post(port, "/v1/quit"), jsonAnswer(R"({"ok":true})"));
        code = agent.waitForExit(500ms);
    }
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(std::filesystem::exists(dir_ / "Hubora" / "tray_hidden"));
}

TEST_F(AgentProcessTest, LaunchHandsPathsOverWithoutAShell) {
    markFirstStartDone();
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_);
    const auto folder = dir_ / "a 'folder' & \"more\" $(x) 100%";
    std::filesystem::create_directories(folder);
    const auto doc = folder / "it's; `echo` | notes.txt";
    std::ofstream(doc) << "x";
    // A program named .exe is started directly: here a script that records how it was called.
    const auto program = dir_ / "tool.exe";
    std::ofstream(program) << "#!/bin/sh\nprintf 'program %s\\n' \"$#\" >> '"
                           << openedRecord(dir_).string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const auto encode = [](const std::string& text) {
        std::string out;
        char buf[4];
        for (const unsigned char c : text) {
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
        return out;
    };
    const std::string ok = jsonAnswer(R"({"ok":true})");
    EXPECT_EQ(post(port, "/v1/launch?path=" + encode(doc.string())), ok);
    EXPECT_EQ(post(port, "/v1/launch?path=" + encode(folder.string())), ok);
    EXPECT_EQ(post(port, "/v1/launch?path=" + encode(program.string())), ok);
    const std::string record = opened(3);
    EXPECT_NE(record.find(doc.string() + "\n"), std::string::npos) << record;
    EXPECT_NE(record.find(folder.string() + "\n"), std::string::npos) << record;
    EXPECT_NE(record.find("program 0\n"), std::string::npos) << record;
    EXPECT_EQ(std::count(record.begin(), record.end(), '\n'), 3) << record;
    EXPECT_EQ(request(port, "GET /v1/launch?path=http%3A%2F%2Fexample.com HTTP/1.1\r\n\r\n"),
              "HTTP/1.1 400 Bad Request\r\nContent-Type: application/json; charset=utf-8\r\n"
              "Access-Control-Allow-Origin: *\r\nContent-Length: 16\r\nConnection: close"
              "\r\n\r\n{\"error\":\"path\"}");
}

TEST_F(AgentProcessTest, AnotherUserOfTheComputerGetsThePageButNeverTheApi) {
    if (!test::canBecomeAnotherUser())
        GTEST_SKIP() << "only root can act as another user";
    markFirstStartDone();
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_);
    const std::string status = "GET /v1/agent HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    EXPECT_TRUE(request(port, status).starts_with("HTTP/1.1 200 OK\r\n"));

    const std::string refused = "HTTP/1.1 403 Forbidden\r\n"
                                "Content-Type: application/json; charset=utf-8\r\n"
                                "Access-Control-Allow-Origin: *\r\n"
                                "Content-Length: 16\r\nConnection: close\r\n\r\n"
                                "{\"error\":\"user\"}";
    for (const std::string target :
         {"/v1/agent", "/v1/data", "/v1/launch?path=%2Fbin%2Ftrue", "/v1/tray?show=0", "/v1/quit"})
        EXPECT_EQ(test::exchangeAs(test::kOtherUid, port,
                                   "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"),
                  refused)
            << target;
    EXPECT_EQ(test::exchangeAs(test::kOtherUid, port, test::upgradeRequest()),
              "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
              "Sec-WebSocket-Accept: s3pPLMBiTxaQ9kYGzzhZRbK+xOo=\r\n\r\n" +
                  std::string("\x88\x00", 2));
    // The page itself holds nothing of the user's.
    const std::string page = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    EXPECT_EQ(test::exchangeAs(test::kOtherUid, port, page), request(port, page));

    EXPECT_EQ(opened(), "");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "Hubora" / "tray_hidden"));
    EXPECT_TRUE(request(port, status).starts_with("HTTP/1.1 200 OK\r\n"));
}

std::vector<std::string> keysOf(const std::string& text) {
    std::vector<std::string> keys;
    const auto whole = nlohmann::json::parse(
        text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            if (depth == 1 && event == nlohmann::json::parse_event_t::key)
                keys.push_back(parsed.get<std::string>());
            return true;
        });
    EXPECT_TRUE(whole.is_object());
    return keys;
}

TEST_F(AgentProcessTest, StreamsSnapshotsOfThisMachine) {
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_);
    request(port, "GET /v1/nothing HTTP/1.1\r\n\r\n"); // waits until the agent listens
    test::WsClient page(port, test::upgradeRequest());
    EXPECT_TRUE(page.readHead().starts_with("HTTP/1.1 101 Switching Protocols\r\n"));
    const auto first = page.readFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, 0x81);
    EXPECT_EQ(keysOf(first->payload),
              (std::vector<std::string>{"cpuUsage", "cpuName", "cpuCores", "cpuFreq", "memTotal",
                                        "memUsed", "disks", "networks", "uptime", "osVersion",
                                        "hostName", "localIp", "processCount"}));
    const auto snapshot = nlohmann::json::parse(first->payload);
    EXPECT_GT(snapshot["cpuCores"].get<std::uint64_t>(), 0u);
    EXPECT_GT(snapshot["memTotal"].get<std::uint64_t>(), snapshot["memUsed"].get<std::uint64_t>());
    EXPECT_GT(snapshot["processCount"].get<std::uint64_t>(), 0u);
    EXPECT_GT(snapshot["uptime"].get<std::uint64_t>(), 0u);

    const auto second = page.readFrame();
    ASSERT_TRUE(second);
    EXPECT_GE(nlohmann::json::parse(second->payload)["uptime"], snapshot["uptime"]);
    // A page that comes later starts with the latest snapshot.
    test::WsClient later(port, test::upgradeRequest());
    EXPECT_TRUE(later.readHead().starts_with("HTTP/1.1 101 "));
    EXPECT_TRUE(later.readFrame());
}

TEST_F(AgentProcessTest, OutsideServicesAreTheConfiguredHostsWithoutProxies) {
    test::FakeUpstream upstream, naver;
    upstream.on("/complete/search", test::FakeReply::gzipped(R"(["q",["one","two"]])"));
    naver.on("/nx/ac", test::FakeReply::json(R"(["q",["three"]])"));
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_,
                       {"HUBORA_UPSTREAM_SUGGEST=" + upstream.base(),
                        "HUBORA_UPSTREAM_SUGGEST_NAVER=" + naver.base(),
                        "http_proxy=http://127.0.0.1:1", "ALL_PROXY=http://127.0.0.1:1"});
    const auto body = [&](const std::string& target) {
        const std::string answer = request(port, "GET " + target + " HTTP/1.1\r\n\r\n");
        return answer.substr(answer.find("\r\n\r\n") + 4);
    };
    EXPECT_EQ(body("/v1/suggest?q=q"), R"(["one","two"])");
    EXPECT_EQ(body("/v1/suggest?q=q&engine=naver"), R"(["three"])");
    EXPECT_EQ(upstream.receivedAt("/complete/search").size(), 1u);
}

TEST_F(AgentProcessTest, WeatherDustAndPlacesComeFromTheirConfiguredHosts) {
    test::FakeUpstream weather, air, places;
    weather.on(
        "/v1/forecast",
        test::FakeReply::json(R"({"current":{"time":"2026-12-16T09:00",)"
                              R"("temperature_2m":2,"weather_code":0},)"
                              R"("daily":{"temperature_2m_max":[5],"temperature_2m_min":[-3]}})"));
    air.on("/v1/air-quality", test::FakeReply::json(R"({"current":{"pm10":20,"pm2_5":9}})"));
    places.on("/v1/search", test::FakeReply::json(R"({"results":[{"name":"서울","latitude":37.566,)"
                                                  R"("longitude":126.9784}]})"));
    const std::uint16_t port = freePort();
    AgentProcess agent(std::to_string(port), dir_,
                       {"HUBORA_UPSTREAM_WEATHER=" + weather.base(),
                        "HUBORA_UPSTREAM_AIR=" + air.base(),
                        "HUBORA_UPSTREAM_GEOCODE=" + places.base()});
    const auto body = [&](const std::string& target) {
        const std::string answer = request(port, "GET " + target + " HTTP/1.1\r\n\r\n");
        return answer.substr(answer.find("\r\n\r\n") + 4);
    };
    EXPECT_EQ(body("/v1/weather?lat=37.56&lon=126.97"),
              R"({"temp":2.0,"code":0,"min":-3.0,"max":5.0,"pm10":20.0,"pm25":9.0,)"
              R"("time":"2026-12-16T09:00","hours":[]})");
    EXPECT_EQ(body("/v1/geocode?q=%EC%84%9C%EC%9A%B8"),
              R"([{"name":"서울","admin":"","country":"","lat":37.566,"lon":126.9784}])");
}

TEST_F(AgentProcessTest, FetchAllowExemptsListedLoopbackEndpointsButNeverTheAgentsPort) {
    test::FakeUpstream listed;
    test::FakeUpstream unlisted;
    for (auto* fake : {&listed, &unlisted})
        fake->on("/feed", test::FakeReply::json("<rss><item><title>hi</title></item></rss>"));
    const std::uint16_t port = freePort();
    const std::string own = std::to_string(port);
    AgentProcess agent(
        own, dir_,
        {"HUBORA_FETCH_ALLOW=127.0.0.1:" + std::to_string(listed.port()) + ",localhost:" + own});
    const auto feed = [&](const std::string& url) {
        const std::string answer =
            request(port, "GET /v1/rss?url=" + url + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        return answer.substr(answer.find("\r\n\r\n") + 4);
    };
    EXPECT_EQ(feed(listed.base() + "/feed"),
              R"({"items":[{"image":"","link":"","pubDate":"","source":"","title":"hi"}]})");
    const std::string refused = R"({"items":[],"error":"network"})";
    EXPECT_EQ(feed(unlisted.base() + "/feed"), refused);
    EXPECT_EQ(feed("http://127.0.0.1:" + own + "/v1/agent"), refused);
    EXPECT_EQ(feed("http://localhost:" + own + "/v1/agent"), refused);
    EXPECT_TRUE(unlisted.received().empty());
}

// The port the agent took is its own page's; the other candidates, and every other local port,
// belong to other servers. A developer's page server is allowed only when named.
TEST_F(AgentProcessTest, OnlyItsOwnPortAndTheNamedDevelopmentOriginsAreLocalPages) {
    markFirstStartDone();
    const std::uint16_t first = freePort(), second = freePort();
    auto taken = net::listenLoopback(first, 1); // the first candidate is someone else's
    AgentProcess agent(std::to_string(first) + "," + std::to_string(second), dir_,
                       {"HUBORA_DEV_ORIGINS=http://localhost:5173"});
    const auto from = [&](const std::string& origin) {
        const std::string answer =
            request(second, "GET /v1/nothing HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: " + origin +
                                "\r\n\r\n");
        return answer.substr(0, answer.find("\r\n"));
    };
    for (const std::string& origin :
         {"http://127.0.0.1:" + std::to_string(second),
          "http://LOCALHOST:" + std::to_string(second), std::string("http://localhost:5173")})
        EXPECT_EQ(from(origin), "HTTP/1.1 404 Not Found") << origin;
    for (const std::string& origin :
         {"http://127.0.0.1:" + std::to_string(first), std::string("http://127.0.0.1:5173"),
          std::string("http://localhost:5174"), std::string("http://localhost")})
        EXPECT_EQ(from(origin), "HTTP/1.1 403 Forbidden") << origin;
}

std::string logOf(const std::filesystem::path& dir) {
    std::ifstream in(dir / "Hubora" / "logs" / "agent.log");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Waits until the agent's log holds `text`; the log's whole text.
std::string logOnceItHolds(const std::filesystem::path& dir, std::string_view text) {
    std::string log;
    for (int i = 0; i < 500 && log.find(text) == std::string::npos; ++i) {
        std::this_thread::sleep_for(10ms);
        log = logOf(dir);
    }
    return log;
}

TEST_F(AgentProcessTest, TheLogTellsWhatHappenedButNoSecretItWasSent) {
    markFirstStartDone();
    test::FakeUpstream upstream;
    upstream.on("/private-pathsecret/feed", test::FakeReply::json("broken", 500));
    upstream.on("/v1beta/models/m:generateContent", test::FakeReply::json("{}", 403));
    const std::string fake = "127.0.0.1:" + std::to_string(upstream.port());
    const std::uint16_t port = freePort();
    const std::uint16_t unlistedPort = freePort();
    AgentProcess agent(std::to_string(port), dir_,
                       {"HUBORA_FETCH_ALLOW=" + fake, "HUBORA_UPSTREAM_GEMINI=" + upstream.base()});
    const auto send = [&](const std::string& head, const std::string& body = "") {
        return request(port,
                       head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    };
    // Ordinary requests whose addresses, keys and bodies are the user's own.
    send("GET /v1/rss?url=http://user:userinfosecret@" + fake +
         "/private-pathsecret/feed?token=querysecret HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    send("GET /v1/rss?url=http://127.0.0.1:" + std::to_string(unlistedPort) +
         "/refusedpathsecret HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    send("POST /v1/gemini?key=apikeysecret&model=m HTTP/1.1\r\nHost: 127.0.0.1\r\n",
         R"({"contents":"promptsecret"})");
    send("POST /v1/data HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n",
         R"({"settings":{"apiKey":"settingssecret"}})");
    send("GET /v1/browse?path=/home/u/filenamesecret.txt HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    // Hostile ones: another site's page, a forged host, a line break in the target.
    send("GET /v1/data?x=hostilequerysecret HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Origin: https://evil.example\r\n");
    send("POST /v1/data HTTP/1.1\r\nHost: evil.example\r\n", "hostilebodysecret");
    send("GET /v1/nothing/targetsecret%0d%0aINFO HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    EXPECT_EQ(upstream.receivedAt("/private-pathsecret/feed").size(), 1u);

    std::optional<int> code;
    for (int attempt = 0; attempt < 20 && !code; ++attempt) {
        post(port, "/v1/quit");
        code = agent.waitForExit(500ms);
    }
    EXPECT_EQ(code, 0);
    const std::string log = logOf(dir_);
    for (const char* secret :
         {"userinfosecret", "pathsecret", "querysecret", "token", "apikeysecret", "promptsecret",
          "settingssecret", "filenamesecret", "hostilequerysecret", "hostilebodysecret",
          "targetsecret", "evil.example"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " in\n" << log;
    for (const std::string& told :
         {std::string("INFO agent: started: version 0.1.1"),
          "INFO server: serving on 127.0.0.1:" + std::to_string(port),
          "WARN upstream: /v1/rss http://" + fake + " http 500",
          "WARN upstream: /v1/rss http://127.0.0.1:" + std::to_string(unlistedPort) + " network: ",
          "WARN upstream: /v1/gemini http://" + fake + " http 403",
          std::string("INFO shell: quit asked through /v1/quit"),
          std::string("INFO tray: ending: asked through /v1/quit or by an update"),
          std::string("INFO agent: ended in order\n")})
        EXPECT_NE(log.find(told), std::string::npos) << told << " not in\n" << log;
}

TEST_F(AgentProcessTest, TheSessionsEndEndsTheAgentInOrder) {
    for (const int signal : {SIGTERM, SIGHUP}) {
        markFirstStartDone();
        const std::uint16_t port = freePort();
        AgentProcess agent(std::to_string(port), dir_);
        ASSERT_NE(logOnceItHolds(dir_, "INFO tray: ready").find("INFO tray: ready"),
                  std::string::npos);
        agent.signal(signal);
        EXPECT_EQ(agent.waitForExit(5s), 0) << signal;
        const std::string log = logOf(dir_);
        EXPECT_NE(log.find("INFO tray: ending: the session ends\n"), std::string::npos) << log;
        EXPECT_TRUE(log.ends_with("INFO agent: ended in order\n")) << log;
        std::filesystem::remove_all(dir_ / "Hubora" / "logs");
    }
}

} // namespace
} // namespace hubora
