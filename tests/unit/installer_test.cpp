#include "update/installer.h"

#include "core/paths.h"
#include "platform/file_ops.h"
#include "support/fake_http_client.h"
#include "support/fake_launcher.h"
#include "support/fake_own_process.h"
#include "support/test_server.h"
#include "update/replacement_script.h"
#include "update/sha256.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hubora {
namespace {

namespace fs = std::filesystem;
using test::FakeHttpClient;
using test::FakeLauncher;
using test::FakeResponse;

constexpr const char* kUrl = "https://updates.example/hubora-agent.exe";

std::string build(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 31 + 7);
    return bytes;
}

class InstallerTest : public ::testing::Test {
protected:
    InstallerTest() {
        self.setExecutablePath(pathToUtf8(exe));
        self.setProcessId(4242);
    }
    ~InstallerTest() override {
        EXPECT_EQ(self.ends(), 0) << "the installer never ends the process";
    }

    std::optional<std::string> install(std::string_view sha256, std::string_view url = kUrl) {
        return installUpdate({http, launcher, self, setup}, {url, sha256, "0.1.2"});
    }

    // Serves `bytes` as the download; the digest to announce for it.
    std::string serve(const std::string& bytes) {
        http.on(kUrl, FakeResponse::ok(bytes));
        return sha256Hex(bytes);
    }

    fs::path download() const { return folder / "hubora-agent.new.exe"; }
    fs::path script() const { return folder / "hubora-update.bat"; }
    fs::path note() const { return folder / "hubora-update.version"; }
    std::string expectedScript(ScriptKind kind) const {
        return replacementScript(kind, {pathToUtf8(folder), "hubora-agent.exe", 4242});
    }
    // Nothing but the running executable is in its folder.
    void expectUntouched() {
        EXPECT_FALSE(fs::exists(download()));
        EXPECT_FALSE(fs::exists(script()));
        EXPECT_FALSE(fs::exists(note()));
        EXPECT_EQ(readWholeFile(exe), "old build");
        EXPECT_TRUE(launcher.scripts().empty());
    }

    fs::path folder = test::freshTempDir() / "Hubora 100%";
    fs::path exe = folder / "hubora-agent.exe";
    FakeHttpClient http;
    FakeLauncher launcher;
    test::FakeOwnProcess self;
    UpdateSetup setup;

    void SetUp() override {
        fs::create_directories(folder);
        ASSERT_FALSE(writeNewFile(exe, "old build"));
    }
};

TEST_F(InstallerTest, AcceptedDownloadIsPlacedAndTheScriptStarted) {
    const std::string bytes = build(200'000);
    const std::string sha = serve(bytes);
    EXPECT_EQ(install(sha), std::nullopt);
    EXPECT_EQ(readWholeFile(download()), bytes);
    EXPECT_EQ(readWholeFile(script()), expectedScript(ScriptKind::Batch));
    EXPECT_EQ(launcher.scripts(), std::vector<fs::path>{script()});
    EXPECT_EQ(readWholeFile(exe), "old build");
    // The version a rollback would name.
    EXPECT_EQ(readWholeFile(note()), "0.1.2");
}

TEST_F(InstallerTest, DigestIsComparedIgnoringCase) {
    std::string sha = serve(build(250'000));
    for (char& c : sha)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(install(sha), std::nullopt);
}

TEST_F(InstallerTest, ShortDownloadIsDeleted) {
    const std::string sha = serve(build(199'999));
    EXPECT_EQ(install(sha), "다운로드한 파일이 올바르지 않습니다");
    expectUntouched();
}

TEST_F(InstallerTest, DownloadWithAnotherDigestIsDeleted) {
    serve(build(300'000));
    EXPECT_EQ(install(sha256Hex("something else")), "다운로드한 파일이 올바르지 않습니다");
    expectUntouched();
}

TEST_F(InstallerTest, OversizedDownloadIsStoppedAndDeleted) {
    setup.maxDownloadBytes = 250'000;
    const std::string sha = serve(build(250'001));
    EXPECT_EQ(install(sha), "다운로드 실패: 파일이 너무 큽니다");
    expectUntouched();
}

TEST_F(InstallerTest, MissingOrMalformedDigestIsRefusedBeforeDownloading) {
    for (const std::string& sha :
         {std::string(), std::string(63, 'a'), std::string(64, 'g'), std::string(65, 'a')}) {
        EXPECT_EQ(install(sha), "매니페스트 형식 오류");
        EXPECT_TRUE(http.requested().empty());
    }
    expectUntouched();
}

TEST_F(InstallerTest, OnlyHttpsUrlsAreDownloaded) {
    const std::string sha = serve(build(200'000));
    for (const char* url : {"http://updates.example/a.exe", "ftp://x/a.exe", "file:///a.exe",
                            "updates.example/a.exe"}) {
        EXPECT_EQ(install(sha, url), "다운로드 실패: https 주소만 내려받을 수 있습니다") << url;
    }
    EXPECT_TRUE(http.requested().empty());
    expectUntouched();
}

TEST_F(InstallerTest, FailedRequestsAndBrokenBodies) {
    const std::string bytes = build(300'000);
    const std::string sha = sha256Hex(bytes);
    const FakeResponse cases[] = {
        FakeResponse::unreachable("SSL peer certificate or SSH remote key was not OK"),
        FakeResponse::withStatus(404, "missing"),
        FakeResponse::withStatus(500),
        FakeResponse::cut(bytes, 100'000),
    };
    for (const auto& response : cases) {
        http.on(kUrl, response);
        const auto failure = install(sha);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->starts_with("다운로드 실패: ")) << *failure;
        expectUntouched();
    }
    // The common failures in Korean after the prefix, the rare ones in the client's words.
    const struct {
        FakeResponse response;
        const char* failure;
    } words[] = {
        {cases[0], "다운로드 실패: 서버 인증서를 신뢰할 수 없습니다"},
        {cases[1], "다운로드 실패: 서버가 HTTP 404 상태로 응답했습니다"},
        {cases[3], "다운로드 실패: 연결이 끊어졌습니다"},
        {FakeResponse::unreachable("Couldn't connect to server"),
         "다운로드 실패: 서버에 연결할 수 없습니다"},
        {FakeResponse::unreachable("Timeout was reached"),
         "다운로드 실패: 응답 시간이 초과되었습니다"},
        {FakeResponse::unreachable("Connection was reset"), "다운로드 실패: 연결이 끊어졌습니다"},
        {FakeResponse::unreachable("Unsupported protocol"), "다운로드 실패: Unsupported protocol"},
    };
    for (const auto& w : words) {
        http.on(kUrl, w.response);
        EXPECT_EQ(install(sha), w.failure);
    }
}

TEST_F(InstallerTest, ExecutableWithoutAFolder) {
    const std::string sha = serve(build(200'000));
    for (const std::optional<std::string>& path :
         {std::optional<std::string>(), std::optional<std::string>("hubora-agent.exe"),
          std::optional(pathToUtf8(folder / "missing" / "hubora-agent.exe"))}) {
        self.setExecutablePath(path);
        EXPECT_EQ(install(sha), "실행 경로 확인 실패");
    }
    EXPECT_TRUE(http.requested().empty());
}

TEST_F(InstallerTest, UnwritableDownloadReportsTheSystemsReason) {
    const std::string sha = serve(build(200'000));
    fs::create_directory(download()); // a folder where the file would go
    const auto failure = install(sha);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->empty());
    EXPECT_FALSE(failure->starts_with("다운로드"));
    EXPECT_TRUE(fs::is_directory(download()));
    EXPECT_FALSE(fs::exists(script()));
}

TEST_F(InstallerTest, UnwritableScriptLeavesNoDownloadBehind) {
    const std::string sha = serve(build(200'000));
    fs::create_directory(script());
    const auto failure = install(sha);
    ASSERT_TRUE(failure);
    EXPECT_FALSE(failure->empty());
    EXPECT_FALSE(fs::exists(download()));
    EXPECT_FALSE(fs::exists(note()));
    EXPECT_TRUE(launcher.scripts().empty());
}

TEST_F(InstallerTest, ScriptThatCannotStart) {
    const std::string sha = serve(build(200'000));
    launcher.setStartSucceeds(false);
    EXPECT_EQ(install(sha), "업데이트 실행 실패: refused");
    EXPECT_FALSE(fs::exists(download()));
    EXPECT_FALSE(fs::exists(script()));
    EXPECT_FALSE(fs::exists(note()));
    EXPECT_EQ(readWholeFile(exe), "old build");
}

TEST_F(InstallerTest, PosixLayoutUsesTheShellScript) {
    launcher.setScriptKind(ScriptKind::Shell);
    const std::string sha = serve(build(200'000));
    EXPECT_EQ(install(sha), std::nullopt);
    const fs::path download = folder / "hubora-agent.new";
    const fs::path script = folder / "hubora-update.sh";
    EXPECT_TRUE(fs::exists(download));
    EXPECT_EQ(readWholeFile(script), expectedScript(ScriptKind::Shell));
}

} // namespace
} // namespace hubora
