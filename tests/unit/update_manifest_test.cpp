#include "update/update_manifest.h"

#include "support/update_keys.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

const std::string kSha(64, 'A');

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(UpdateManifest, ReadsTheMembersAndIgnoresOthers) {
    const auto check =
        parseManifest(R"({"extra":1,"notes":"고침","sha256":)" + inQuotes(kSha) +
                          R"(,"signature":)" + inQuotes(testSignature("0.1.2", kSha)) +
                          R"(,"url":"https://x/a.exe","version":"0.1.2"})",
                      kTestUpdateKey);
    ASSERT_TRUE(check.ok()) << check.error;
    EXPECT_EQ(check.manifest.version, "0.1.2");
    EXPECT_EQ(check.manifest.url, "https://x/a.exe");
    EXPECT_EQ(check.manifest.notes, "고침");
    EXPECT_EQ(check.manifest.sha256, kSha);
}

TEST(UpdateManifest, NotesThatAreNotTextCountAsEmpty) {
    const auto check =
        parseManifest(R"({"version":"1","url":"https://x","notes":5,"sha256":)" + inQuotes(kSha) +
                          R"(,"signature":)" + inQuotes(testSignature("1", kSha)) + "}",
                      kTestUpdateKey);
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.manifest.notes, "");
}

// Everything an install would refuse as a manifest is refused when checking already.
TEST(UpdateManifest, MalformedManifests) {
    const std::string sha = R"(,"sha256":)" + inQuotes(kSha);
    const std::string complete = R"({"version":"1","url":"https://x")";
    const std::string signature = R"(,"signature":)" + inQuotes(testSignature("1", kSha));
    for (const std::string& body : {
             R"({"version":"0.1.2")" + sha + "}",
             R"({"url":"https://x")" + sha + "}",
             R"({"version":"","url":"https://x")" + sha + "}",
             R"({"version":1,"url":"https://x")" + sha + "}",
             R"({"version":"1","url":null)" + sha + "}",
             std::string("[]"),
             std::string(R"("text")"),
             std::string("{}"),
             complete + "}",
             complete + R"(,"sha256":[]})",
             complete + R"(,"sha256":)" + inQuotes(std::string(63, 'a')) + "}",
             complete + R"(,"sha256":)" + inQuotes(std::string(63, 'a') + "g") + "}",
         }) {
        // A malformed manifest is told as such whatever its signature.
        const auto check = parseManifest(body, kTestUpdateKey);
        EXPECT_EQ(check.error, "매니페스트 형식 오류") << body;
    }
    EXPECT_TRUE(parseManifest(complete + sha + signature + "}", kTestUpdateKey).ok());
}

// A manifest the maker did not sign for exactly this version and digest is refused, however well
// formed: whoever controls the update host cannot choose what agents run.
TEST(UpdateManifest, UnsignedManifests) {
    const std::string good = testSignature("0.1.2", kSha);
    const auto body = [](std::string version, std::string sha, std::string signatureMember) {
        return R"({"version":)" + inQuotes(version) + R"(,"url":"https://x/a.exe","sha256":)" +
               inQuotes(sha) + signatureMember + "}";
    };
    const auto signedWith = [](std::string_view signature) {
        return R"(,"signature":)" + inQuotes(std::string(signature));
    };
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"no signature", body("0.1.2", kSha, "")},
        {"a signature that is not text", body("0.1.2", kSha, R"(,"signature":7)")},
        {"an empty signature", body("0.1.2", kSha, signedWith(""))},
        {"not base64", body("0.1.2", kSha, signedWith(good.substr(1)))},
        {"base64 with a line end",
         body("0.1.2", kSha, signedWith(good.substr(0, 8) + "\\n" + good.substr(8)))},
        {"another key", body("0.1.2", kSha, signedWith(kOtherKeysSignature))},
        {"another version", body("0.1.3", kSha, signedWith(good))},
        {"the same version spelt otherwise", body("0.1.2.0", kSha, signedWith(good))},
        {"another digest", body("0.1.2", std::string(64, 'b'), signedWith(good))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseManifest(c.body, kTestUpdateKey).error, "매니페스트 서명 오류") << c.what;
    // The digest is signed in lower case, whatever case the manifest spells it in.
    EXPECT_TRUE(parseManifest(body("0.1.2", kSha, signedWith(good)), kTestUpdateKey).ok());
    EXPECT_TRUE(
        parseManifest(body("0.1.2", std::string(64, 'a'), signedWith(good)), kTestUpdateKey).ok());
    // Only the key the agent was built with (or told of) counts.
    for (const std::string_view key :
         {kOtherUpdateKey, std::string_view(""), std::string_view("not a key")})
        EXPECT_EQ(parseManifest(body("0.1.2", kSha, signedWith(good)), key).error,
                  "매니페스트 서명 오류")
            << key;
}

TEST(UpdateManifest, TextThatIsNotJsonNamesTheParserProblem) {
    const std::string nested =
        R"({"version":"9","url":"u","notes":)" + std::string(65, '[') + std::string(65, ']') + "}";
    for (const std::string body :
         {"", "<html>", R"({"version":"1",})", R"({"version":"1"} x)", nested.c_str()}) {
        const auto check = parseManifest(body, kTestUpdateKey);
        EXPECT_TRUE(check.error.starts_with("응답 파싱 실패: ")) << body;
        EXPECT_GT(check.error.size(), std::string_view("응답 파싱 실패: ").size()) << body;
    }
}

} // namespace
} // namespace hubora::test
