// A whole update on this machine: manifest and build over HTTPS from a local server whose
// certificate only this test trusts, the digest checked, and the shell script swapping the new
// build in and starting it.
#include "core/paths.h"
#include "platform/file_ops.h"
#include "platform/posix/http_client_trust.h"
#include "support/fake_own_process.h"
#include "support/test_server.h"
#include "support/update_keys.h"
#include "tls_file_server.h"
#include "update/installer.h"
#include "update/sha256.h"
#include "update/update_manifest.h"
#include "update/version_compare.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The manifest comes from the configured update host and names the download: both are used as
// they are, so the loopback test server needs no exemption.
const ConnectPolicy kNoExemptions;

// A stand-in build: a shell program that leaves a mark beside itself when started and tells the
// script it is healthy, as an agent does once it serves, padded past the smallest size a build
// may have.
std::string standInBuild() {
    return "#!/bin/sh\necho started >> \"${0%/*}/started.txt\"\n"
           ": > \"${0%/*}/hubora-update.ok\"\nsleep 2\n#" +
           std::string(200'000, 'x') + "\n";
}

// The id of a process that has ended: the agent, which has let go by the time the script runs.
std::uint32_t endedAgent() {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return static_cast<std::uint32_t>(child);
}

bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 150; ++i) {
        if (done())
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return done();
}

TEST(UpdateOverHttps, ManifestDownloadAndReplacementEndToEnd) {
    const fs::path root = freshTempDir();
    TlsFileServer server(root);
    const fs::path folder = root / "it's 100% Hubora";
    fs::create_directories(folder);
    const fs::path exe = folder / "hubora-agent";
    ASSERT_FALSE(writeNewFile(exe, "#!/bin/sh\nexit 0\n"));

    const std::string build = standInBuild();
    server.serve("/builds/hubora-agent-0.2.0", build);
    server.serve("/updates/agent.json", R"({"version":"0.2.0","notes":"","url":")" + server.base() +
                                            R"(/builds/hubora-agent-0.2.0","sha256":")" +
                                            sha256Hex(build) + R"(","signature":")" +
                                            testSignature("0.2.0", sha256Hex(build)) + "\"}");

    const auto http = createSystemHttpClientTrusting(kNoExemptions, server.caFile().string());
    const ManifestCheck check = checkForUpdate(*http, server.base(), kTestUpdateKey);
    ASSERT_TRUE(check.ok()) << check.error;
    ASSERT_TRUE(isNewerVersion(check.manifest.version));

    const auto launcher = createSystemLauncher();
    test::FakeOwnProcess self;
    self.setExecutablePath(pathToUtf8(exe));
    self.setProcessId(endedAgent());
    const UpdateSetup setup;
    const UpdateManifest& m = check.manifest;
    ASSERT_EQ(installUpdate({*http, *launcher, self, setup}, {m.url, m.sha256, m.version}),
              std::nullopt);

    ASSERT_TRUE(waitFor([&] { return fs::exists(folder / "started.txt"); }));
    EXPECT_EQ(readWholeFile(exe), build);
    EXPECT_EQ(readWholeFile(folder / "started.txt"), "started\n");
    EXPECT_TRUE(fs::status(exe).permissions() ==
                (fs::status(exe).permissions() | fs::perms::owner_exec));
    EXPECT_TRUE(waitFor([&] { return !fs::exists(folder / "hubora-update.sh"); }));
    EXPECT_FALSE(fs::exists(folder / "hubora-agent.new"));
    EXPECT_FALSE(fs::exists(folder / "hubora-agent.old"));
}

TEST(UpdateOverHttps, TheSystemsAuthoritiesDoNotTrustTheTestCertificate) {
    TlsFileServer server(freshTempDir());
    const std::string sha(64, 'a');
    server.serve("/updates/agent.json", signedManifest("1", "https://x/a", sha));
    const auto check =
        checkForUpdate(*createSystemHttpClient(kNoExemptions), server.base(), kTestUpdateKey);
    EXPECT_EQ(check.error, "네트워크 오류: 서버 인증서를 신뢰할 수 없습니다");
    const auto trusting = createSystemHttpClientTrusting(kNoExemptions, server.caFile().string());
    EXPECT_TRUE(checkForUpdate(*trusting, server.base(), kTestUpdateKey).ok());
}

} // namespace
} // namespace hubora::test
