// The release side and the agent agree: scripts/lib/sign-manifest (what scripts/package runs)
// signs with a throw-away key exactly as the agent checks, and writes nothing for a key the
// build does not trust.
#include "core/base64.h"
#include "platform/file_ops.h"
#include "platform/process_launcher.h"
#include "server/websocket_accept.h"
#include "support/test_server.h"
#include "update/sha256.h"
#include "update/update_manifest.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hubora::test {
namespace {

namespace fs = std::filesystem;

const std::string kSigner = std::string(HUBORA_SOURCE_DIR) + "/scripts/lib/sign-manifest";

class ManifestSigning : public ::testing::Test {
protected:
    // A fresh P-256 key pair; the public half as the agent is built with it.
    std::string makeKey(const fs::path& pem) {
        const fs::path der = pem.string() + ".pub";
        EXPECT_EQ(
            openssl({"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", pem.string()}),
            0);
        EXPECT_EQ(openssl({"ec", "-in", pem.string(), "-pubout", "-outform", "DER", "-out",
                           der.string()}),
                  0);
        return base64Encode(readWholeFile(der).value_or(""));
    }
    int openssl(const std::vector<std::string>& args) {
        return launcher_->runHidden("/usr/bin/openssl", args).exitCode;
    }
    // The signer's run with `key` as HUBORA_UPDATE_KEY (none when empty).
    HiddenRun sign(const std::string& key, const std::string& publicKey) {
        return launcher_->runHidden("/usr/bin/env",
                                    {"HUBORA_UPDATE_KEY=" + key, kSigner, "0.1.2",
                                     "https://x/hubora-agent.exe", "버그 수정", sha_, publicKey});
    }

    const std::unique_ptr<ProcessLauncher> launcher_ = createSystemLauncher();
    const fs::path dir_ = freshTempDir();
    const std::string sha_ = sha256Hex("a build");
};

TEST_F(ManifestSigning, TheAgentBelievesWhatThePackagerSigns) {
    const std::string publicKey = makeKey(dir_ / "maker.pem");
    const HiddenRun run = sign((dir_ / "maker.pem").string(), publicKey);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const ManifestCheck check = parseManifest(run.out, publicKey);
    ASSERT_TRUE(check.ok()) << check.error << "\n" << run.out;
    EXPECT_EQ(check.manifest.version, "0.1.2");
    EXPECT_EQ(check.manifest.url, "https://x/hubora-agent.exe");
    EXPECT_EQ(check.manifest.notes, "버그 수정");
    EXPECT_EQ(check.manifest.sha256, sha_);
    EXPECT_TRUE(base64Decode(check.manifest.signature));
}

TEST_F(ManifestSigning, AKeyTheBuildDoesNotTrustWritesNothing) {
    const std::string trusted = makeKey(dir_ / "maker.pem");
    makeKey(dir_ / "stranger.pem");
    const HiddenRun run = sign((dir_ / "stranger.pem").string(), trusted);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("HUBORA_UPDATE_KEY"), std::string::npos) << run.err;
}

TEST_F(ManifestSigning, WithoutAKeyTheManifestIsUnsignedAndTheAgentRefusesIt) {
    const std::string publicKey = makeKey(dir_ / "maker.pem");
    const HiddenRun run = sign("", publicKey);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("not signed"), std::string::npos) << run.err;
    EXPECT_EQ(parseManifest(run.out, publicKey).error, "매니페스트 서명 오류");
}

} // namespace
} // namespace hubora::test
