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
    InstallerTest() { self.setExecutablePath(pathToUtf8(exe)); }
    ~InstallerTest() override {
        EXPECT_EQ(self.ends(), 0) << "the installer never ends the process";
    }

    std::optional<std::string> install(std::string_view sha256, std::string_view url = kUrl) {
        return installUpdate({http, launcher, self, setup}, url, sha256);
    }

    // Serves `bytes` as the download; the digest to announce for it.
    std::string serve(const std::string& bytes) {
        http.on(kUrl, FakeResponse::ok(bytes));
        return sha256Hex(bytes);
    }

    fs::path download() const { return folder / "hubora-agent.new.exe"; }
    fs::path script() const { return folder / "hubora-update.bat"; }
    // Nothing but the running executable is in its folder.
    void expectUntouched() {
        EXPECT_FALSE(fs::exists(download()));
        EXPECT_FALSE(fs::exists(script()));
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
    EXPECT_EQ(readWholeFile(script()),
              replacementScript(ScriptKind::Batch, pathToUtf8(download()), pathToUtf8(exe)));
    EXPECT_EQ(launcher.scripts(), std::vector<fs::path>{script()});
    EXPECT_EQ(readWholeFile(exe), "old build");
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
    EXPECT_EQ(install(sha), "다운로드한 파일이 올바르지 않습니다");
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
        const auto failure = install(sha, url);
        ASSERT_TRUE(failure);
        EXPECT_TRUE(failure->starts_with("다운로드 실패: ")) << *failure;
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
    http.on(kUrl, cases[0]);
    EXPECT_EQ(install(sha), "다운로드 실패: SSL peer certificate or SSH remote key was not OK");
    http.on(kUrl, cases[1]);
    EXPECT_EQ(install(sha), "다운로드 실패: HTTP status 404");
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
    EXPECT_TRUE(launcher.scripts().empty());
}

TEST_F(InstallerTest, ScriptThatCannotStart) {
    const std::string sha = serve(build(200'000));
    launcher.setStartSucceeds(false);
    EXPECT_EQ(install(sha), "업데이트 실행 실패: refused");
    EXPECT_FALSE(fs::exists(download()));
    EXPECT_FALSE(fs::exists(script()));
    EXPECT_EQ(readWholeFile(exe), "old build");
}

TEST_F(InstallerTest, PosixLayoutUsesTheShellScript) {
    launcher.setScriptKind(ScriptKind::Shell);
    const std::string sha = serve(build(200'000));
    EXPECT_EQ(install(sha), std::nullopt);
    const fs::path download = folder / "hubora-agent.new";
    const fs::path script = folder / "hubora-update.sh";
    EXPECT_TRUE(fs::exists(download));
    EXPECT_EQ(readWholeFile(script),
              replacementScript(ScriptKind::Shell, pathToUtf8(download), pathToUtf8(exe)));
}

} // namespace
} // namespace hubora
