// The update routes and the tray's update worker, byte for byte, against fake update hosts.
#include "update/self_update.h"
#include "update/tray_update.h"
#include "update/update_routes.h"

#include "core/paths.h"
#include "platform/file_ops.h"
#include "support/fake_http_client.h"
#include "support/gateway_server.h"
#include "support/handler_call.h"
#include "support/update_keys.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kSha(64, 'a');

std::string manifest(std::string_view version, std::string_view url, std::string_view extra = "") {
    return R"({"version":")" + std::string(version) + R"(","url":")" + std::string(url) +
           R"(","notes":"버그 수정\n\"빠름\"")" + std::string(extra) + "}";
}

// The digest member with the test key's signature over it and the version.
std::string signedDigest(std::string_view version, std::string_view sha) {
    return R"(,"sha256":")" + std::string(sha) + R"(","signature":")" +
           testSignature(version, sha) + "\"";
}

// The shared content server, with its updater pointed at a stand-in executable.
class UpdateRoutesTest : public GatewayRouteTest {
protected:
    void SetUp() override {
        GatewayRouteTest::SetUp();
        sharedLauncher().reset();
        folder_ = freshTempDir();
        ASSERT_FALSE(writeNewFile(folder_ / "hubora-agent.exe", "old build"));
        gatewayServer().ownProcess().setExecutablePath(pathToUtf8(folder_ / "hubora-agent.exe"));
        gatewayServer().ownProcess().resetEnds();
        gatewayServer().agent().update.publicKey = kTestUpdateKey;
    }
    void TearDown() override {
        EXPECT_EQ(gatewayServer().ownProcess().ends(), 0) << "a failed update never ends the agent";
    }
    std::string check(TestAgent& agent = gatewayServer()) {
        return answerOf(handleUpdateCheck, agent.agent().update, "GET", "/v1/update/check");
    }
    std::string run(TestAgent& agent = gatewayServer()) {
        return answerOf(handleUpdateRun, agent.agent().update, "POST", "/v1/update/run");
    }
    void serveManifest(std::string body) {
        upstream().on("/updates/agent.json", FakeReply::json(std::move(body)));
    }
    // Only the stand-in executable is in its folder.
    void expectNothingWritten() {
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
        EXPECT_TRUE(sharedLauncher().scripts().empty());
    }
    fs::path folder_;
};

TEST_F(UpdateRoutesTest, CheckReportsTheManifestAgainstTheRunningVersion) {
    serveManifest(manifest("0.1.2", "https://x/a.exe", signedDigest("0.1.2", kSha)));
    EXPECT_EQ(check(),
              expectedJson("200 OK", R"({"available":true,"current":"0.1.1","latest":"0.1.2",)"
                                     R"("notes":"버그 수정\n\"빠름\"","url":"https://x/a.exe"})"));
    serveManifest(manifest("0.1.1.0", "https://x/a.exe", signedDigest("0.1.1.0", kSha)));
    EXPECT_EQ(bodyOf(check()), R"({"available":false,"current":"0.1.1","latest":"0.1.1.0",)"
                               R"("notes":"버그 수정\n\"빠름\"","url":"https://x/a.exe"})");
    const auto requests = upstream().receivedAt("/updates/agent.json");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
}

TEST_F(UpdateRoutesTest, CheckFailures) {
    serveManifest(R"({"version":"0.1.2"})");
    EXPECT_EQ(check(), expectedJson("200 OK", R"({"error":"매니페스트 형식 오류"})"));
    serveManifest(R"({"version":"0.1.2","url":7})");
    EXPECT_EQ(bodyOf(check()), R"({"error":"매니페스트 형식 오류"})");
    // Offering a build whose install would be refused only leads the user into that refusal.
    for (const std::string extra : {"", R"(,"sha256":"abc")"}) {
        serveManifest(manifest("0.1.2", "https://x/a.exe", extra));
        EXPECT_EQ(bodyOf(check()), R"({"error":"매니페스트 형식 오류"})") << extra;
    }
    serveManifest("not json");
    EXPECT_TRUE(bodyOf(check()).starts_with(R"({"error":"응답 파싱 실패: )"));
    upstream().on("/updates/agent.json", FakeReply::json("{}", 404));
    EXPECT_EQ(bodyOf(check()), R"({"error":"네트워크 오류: 서버가 HTTP 404 상태로 응답했습니다"})");
    EXPECT_EQ(bodyOf(check(unreachableServer())),
              R"({"error":"네트워크 오류: 서버에 연결할 수 없습니다"})");
}

TEST_F(UpdateRoutesTest, RunRefusals) {
    const struct {
        std::string manifest;
        std::string_view error;
    } cases[] = {
        {manifest("0.1.1", "https://x/a.exe", signedDigest("0.1.1", kSha)), "이미 최신 버전입니다"},
        {manifest("0.1.01", "https://x/a.exe", signedDigest("0.1.01", kSha)),
         "이미 최신 버전입니다"},
        {manifest("0.1.2", "https://x/a.exe"), "매니페스트 형식 오류"},
        {manifest("0.1.2", "https://x/a.exe", R"(,"sha256":"abc")"), "매니페스트 형식 오류"},
        {manifest("0.1.2", ""), "매니페스트 형식 오류"},
    };
    for (const auto& c : cases) {
        serveManifest(c.manifest);
        EXPECT_EQ(run(), expectedJson("200 OK",
                                      R"({"error":")" + std::string(c.error) + R"(","ok":false})"))
            << c.manifest;
    }
    expectNothingWritten();
}

TEST_F(UpdateRoutesTest, RunRefusesPlainHttpDownloadsBeforeFetching) {
    serveManifest(manifest("0.1.2", upstream().base() + "/a.exe", signedDigest("0.1.2", kSha)));
    const std::string body = bodyOf(run());
    EXPECT_TRUE(body.starts_with(R"({"error":"다운로드 실패: )")) << body;
    EXPECT_TRUE(body.ends_with(R"(","ok":false})")) << body;
    EXPECT_TRUE(upstream().receivedAt("/a.exe").empty());
    expectNothingWritten();
}

TEST_F(UpdateRoutesTest, RunTellsManifestFailures) {
    serveManifest("[");
    EXPECT_TRUE(bodyOf(run()).starts_with(R"({"error":"응답 파싱 실패: )"));
    const std::string unreachable = bodyOf(run(unreachableServer()));
    EXPECT_TRUE(unreachable.starts_with(R"({"error":"네트워크 오류: )")) << unreachable;
    EXPECT_TRUE(unreachable.ends_with(R"(","ok":false})")) << unreachable;
}

// An agent whose update host is an in-memory client serving a newer build.
class UpdateRunTest : public ::testing::Test {
protected:
    static constexpr const char* kHost = "https://updates.example";
    static constexpr const char* kBuildUrl = "https://updates.example/hubora-agent-0.1.2.exe";

    UpdateRunTest() {
        auto client = std::make_unique<FakeHttpClient>();
        http_ = client.get();
        Upstreams upstreams;
        upstreams.update = kHost;
        server_ =
            std::make_unique<TestAgent>(std::span<const Asset>{}, upstreams, std::move(client));
    }
    void SetUp() override {
        sharedLauncher().reset();
        ASSERT_FALSE(writeNewFile(folder_ / "hubora-agent.exe", "old build"));
        server_->ownProcess().setExecutablePath(pathToUtf8(folder_ / "hubora-agent.exe"));
        auto& update = server_->agent().update.setup;
        update.routeExitDelay = 300ms;
        update.trayExitDelay = 200ms;
        server_->agent().update.publicKey = kTestUpdateKey;
        server_->agent().update.exitHooks.add([this] { hooksRan_.store(true); });
    }
    void publish(std::string_view version, std::string sha256) {
        http_->on(std::string(kHost) + "/updates/agent.json",
                  FakeResponse::ok(manifest(version, kBuildUrl, signedDigest(version, sha256))));
    }
    std::string publishBuild() {
        const std::string build(200'000, 'B');
        http_->on(kBuildUrl, FakeResponse::ok(build));
        const std::string sha = sha256Hex(build);
        publish("0.1.2", sha);
        return build;
    }
    bool waitForEnd() {
        for (int i = 0; i < 300 && !ended(); ++i)
            std::this_thread::sleep_for(10ms);
        return ended();
    }
    bool ended() { return server_->ownProcess().ends() > 0; }

    fs::path folder_ = freshTempDir();
    FakeHttpClient* http_;
    std::unique_ptr<TestAgent> server_;
    std::atomic<bool> hooksRan_{false};
};

TEST_F(UpdateRunTest, AnswerComesFirstThenTheExitHooksRunAndTheProcessEnds) {
    const std::string build = publishBuild();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(answerOf(handleUpdateRun, server_->agent().update, "POST", "/v1/update/run"),
              rawJsonAnswer("200 OK", R"({"ok":true,"version":"0.1.2"})"));
    EXPECT_FALSE(ended());
    EXPECT_EQ(readWholeFile(folder_ / "hubora-agent.new.exe"), build);
    EXPECT_EQ(sharedLauncher().scripts(), std::vector<fs::path>{folder_ / "hubora-update.bat"});
    ASSERT_TRUE(waitForEnd());
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    EXPECT_TRUE(hooksRan_.load());
    EXPECT_TRUE(sharedLauncher().opened().empty());
}

// The tray's check only tells; the build is fetched once the user clicks its news.
TEST_F(UpdateRunTest, TrayOffersANewerBuildAndInstallsItOnlyWhenAsked) {
    publishBuild();
    TrayUpdate tray(server_->agent().update);
    const TrayUpdateNews news = tray.check();
    EXPECT_EQ(news.title, "새 버전 0.1.2");
    EXPECT_EQ(news.text,
              "버그 수정\n\"빠름\"\n클릭하면 설치합니다. 시작 페이지의 에이전트 탭에서도 "
              "설치할 수 있습니다.");
    EXPECT_EQ(news.next, TrayUpdateNews::Next::Install);
    EXPECT_EQ(http_->requested(),
              std::vector<std::string>{std::string(kHost) + "/updates/agent.json"});
    EXPECT_FALSE(fs::exists(folder_ / "hubora-agent.new.exe"));
    const TrayUpdateNews installing = tray.install();
    EXPECT_EQ(installing.text, "새 버전 0.1.2을(를) 설치합니다. Hubora가 곧 다시 시작됩니다.");
    EXPECT_EQ(installing.next, TrayUpdateNews::Next::Nothing);
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(hooksRan_.load());
    EXPECT_TRUE(sharedLauncher().opened().empty());
    EXPECT_EQ(sharedLauncher().scripts().size(), 1u);
}

// An update host in other hands serves its own build with a matching digest: without the maker's
// signature over exactly that version and digest, nothing is offered and nothing is fetched.
TEST_F(UpdateRunTest, ManifestsWithoutTheMakersSignatureAreRefusedBeforeAnyDownload) {
    const std::string build(200'000, 'B');
    const std::string sha = sha256Hex(build);
    http_->on(kBuildUrl, FakeResponse::ok(build));
    const std::string manifests[] = {
        manifest("0.1.2", kBuildUrl, R"(,"sha256":")" + sha + "\""),
        manifest("0.1.2", kBuildUrl,
                 R"(,"sha256":")" + sha + R"(","signature":")" + std::string(kOtherKeysSignature) +
                     "\""),
        // The maker's signature of an older build, replayed with a newer version.
        manifest("0.1.3", kBuildUrl,
                 R"(,"sha256":")" + sha + R"(","signature":")" + testSignature("0.1.2", sha) +
                     "\""),
    };
    auto& update = server_->agent().update;
    for (const std::string& body : manifests) {
        http_->on(std::string(kHost) + "/updates/agent.json", FakeResponse::ok(body));
        EXPECT_EQ(answerOf(handleUpdateCheck, update, "GET", "/v1/update/check"),
                  rawJsonAnswer("200 OK", R"({"error":"매니페스트 서명 오류"})"));
        EXPECT_EQ(answerOf(handleUpdateRun, update, "POST", "/v1/update/run"),
                  rawJsonAnswer("200 OK", R"({"error":"매니페스트 서명 오류","ok":false})"));
        TrayUpdate tray(update);
        EXPECT_EQ(tray.check().text, "업데이트를 확인하지 못했습니다. 매니페스트 서명 오류");
    }
    EXPECT_EQ(http_->requested(),
              std::vector<std::string>(9, std::string(kHost) + "/updates/agent.json"));
    EXPECT_TRUE(sharedLauncher().opened().empty());
    EXPECT_TRUE(sharedLauncher().scripts().empty());
    EXPECT_FALSE(fs::exists(folder_ / "hubora-agent.new.exe"));
    // The same host with the maker's signature is believed.
    publish("0.1.2", sha);
    EXPECT_EQ(bodyOf(answerOf(handleUpdateCheck, update, "GET", "/v1/update/check")),
              R"({"available":true,"current":"0.1.1","latest":"0.1.2",)"
              R"("notes":"버그 수정\n\"빠름\"","url":")" +
                  std::string(kBuildUrl) + "\"}");
    EXPECT_FALSE(ended());
}

// While one update runs, a second one from the page or the tray is refused at once and touches
// nothing: not the update host, not the files beside the executable.
TEST_F(UpdateRunTest, OneUpdateAtATime) {
    const std::string build = publishBuild();
    auto& update = server_->agent().update;
    TrayUpdate tray(update);
    ASSERT_EQ(tray.check().next, TrayUpdateNews::Next::Install);
    const std::size_t checked = http_->requested().size();
    {
        auto underWay = update.gate.tryEnter();
        ASSERT_TRUE(underWay);
        EXPECT_EQ(
            answerOf(handleUpdateRun, update, "POST", "/v1/update/run"),
            rawJsonAnswer("200 OK", R"({"error":"업데이트가 이미 진행 중입니다","ok":false})"));
        EXPECT_EQ(tray.install().text, "업데이트하지 못했습니다. 업데이트가 이미 진행 중입니다");
        EXPECT_EQ(http_->requested().size(), checked);
        EXPECT_TRUE(sharedLauncher().scripts().empty());
        EXPECT_FALSE(fs::exists(folder_ / "hubora-agent.new.exe"));
        // A check changes nothing and may go on.
        EXPECT_TRUE(bodyOf(answerOf(handleUpdateCheck, update, "GET", "/v1/update/check"))
                        .starts_with(R"({"available":true,)"));
    }
    // A failed update lets the next one in; a started one keeps the door shut until the end.
    publish("0.1.1", sha256Hex(build));
    EXPECT_EQ(bodyOf(answerOf(handleUpdateRun, update, "POST", "/v1/update/run")),
              R"({"error":"이미 최신 버전입니다","ok":false})");
    publishBuild();
    EXPECT_EQ(bodyOf(answerOf(handleUpdateRun, update, "POST", "/v1/update/run")),
              R"({"ok":true,"version":"0.1.2"})");
    EXPECT_EQ(bodyOf(answerOf(handleUpdateRun, update, "POST", "/v1/update/run")),
              R"({"error":"업데이트가 이미 진행 중입니다","ok":false})");
    EXPECT_EQ(sharedLauncher().scripts().size(), 1u);
    ASSERT_TRUE(waitForEnd());
}

TEST(UpdateGate, OnePassAtATimeAmongManyThreads) {
    UpdateGate gate;
    std::atomic<int> entered{0};
    std::vector<std::optional<UpdateGate::Pass>> passes(8);
    std::vector<std::thread> threads;
    for (auto& pass : passes)
        threads.emplace_back([&] {
            pass = gate.tryEnter();
            if (pass)
                entered.fetch_add(1);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(entered.load(), 1);
    passes.clear();
    auto next = gate.tryEnter();
    ASSERT_TRUE(next);
    next->keep();
    next.reset();
    EXPECT_FALSE(gate.tryEnter()) << "a kept pass is never given back";
}

// After a rollback the restored agent says so in every check, with the version that failed.
TEST_F(UpdateRunTest, ChecksTellOfARollback) {
    auto& update = server_->agent().update;
    update.rolledBack = "0.1.2";
    publish("0.1.2", sha256Hex(std::string(200'000, 'B')));
    EXPECT_EQ(bodyOf(answerOf(handleUpdateCheck, update, "GET", "/v1/update/check")),
              R"({"available":true,"current":"0.1.1","latest":"0.1.2",)"
              R"("notes":"버그 수정\n\"빠름\"","rolledBack":"0.1.2","url":")" +
                  std::string(kBuildUrl) + "\"}");
    http_->on(std::string(kHost) + "/updates/agent.json", FakeResponse::withStatus(500));
    EXPECT_EQ(
        bodyOf(answerOf(handleUpdateCheck, update, "GET", "/v1/update/check")),
        R"({"error":"네트워크 오류: 서버가 HTTP 500 상태로 응답했습니다","rolledBack":"0.1.2"})");
    update.rolledBack.clear();
}

// Every outcome is told in words; a failure's click leads to the page's agent tab, where the
// update card says more, and nothing is installed.
TEST_F(UpdateRunTest, TrayTellsWhatItFoundAndWhyNothingWasInstalled) {
    const std::string build(200'000, 'B');
    http_->on(kBuildUrl, FakeResponse::ok(build));
    using Next = TrayUpdateNews::Next;
    const struct {
        std::function<void()> setup;
        std::string checkText;
        std::string installText; // empty: nothing offered to install
    } cases[] = {
        {[&] { publish("0.1.1", sha256Hex(build)); }, "최신 버전입니다 (0.1.1)", ""},
        {[&] {
             http_->on(std::string(kHost) + "/updates/agent.json", FakeResponse::withStatus(500));
         },
         "업데이트를 확인하지 못했습니다. 네트워크 오류: 서버가 HTTP 500 상태로 응답했습니다", ""},
        {[&] { publish("0.1.2", sha256Hex("other")); }, "",
         "업데이트하지 못했습니다. 다운로드한 파일이 올바르지 않습니다"},
        {[&] {
             publish("0.1.2", sha256Hex(build));
             http_->on(kBuildUrl, FakeResponse::unreachable("Timeout was reached"));
         },
         "", "업데이트하지 못했습니다. 다운로드 실패: "},
    };
    for (const auto& c : cases) {
        c.setup();
        TrayUpdate tray(server_->agent().update);
        const TrayUpdateNews news = tray.check();
        if (c.installText.empty()) {
            EXPECT_EQ(news.text, c.checkText);
            EXPECT_NE(news.next, Next::Install);
            continue;
        }
        ASSERT_EQ(news.next, Next::Install);
        const TrayUpdateNews failed = tray.install();
        EXPECT_TRUE(failed.text.starts_with(c.installText)) << failed.text;
        EXPECT_EQ(failed.next, Next::ShowPage);
    }
    EXPECT_TRUE(sharedLauncher().scripts().empty());
    EXPECT_FALSE(ended());
    EXPECT_FALSE(hooksRan_.load());
    EXPECT_EQ(readWholeFile(folder_ / "hubora-agent.exe"), "old build");
    EXPECT_FALSE(fs::exists(folder_ / "hubora-agent.new.exe"));
    // A click on news that offered nothing checks again rather than install anything.
    publish("0.1.1", sha256Hex(build));
    EXPECT_EQ(TrayUpdate(server_->agent().update).install().text, "최신 버전입니다 (0.1.1)");
}

} // namespace
} // namespace hubora::test
