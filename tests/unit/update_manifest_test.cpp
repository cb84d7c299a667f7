#include "update/update_manifest.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

const std::string kSha(64, 'A');

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

TEST(UpdateManifest, ReadsTheMembersAndIgnoresOthers) {
    const auto check = parseManifest(R"({"extra":1,"notes":"고침","sha256":)" + quoted(kSha) +
                                     R"(,"url":"https://x/a.exe","version":"0.1.2"})");
    ASSERT_TRUE(check.ok()) << check.error;
    EXPECT_EQ(check.manifest.version, "0.1.2");
    EXPECT_EQ(check.manifest.url, "https://x/a.exe");
    EXPECT_EQ(check.manifest.notes, "고침");
    EXPECT_EQ(check.manifest.sha256, kSha);
}

TEST(UpdateManifest, NotesThatAreNotTextCountAsEmpty) {
    const auto check = parseManifest(R"({"version":"1","url":"https://x","notes":5,"sha256":)" +
                                     quoted(kSha) + "}");
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.manifest.notes, "");
}

// Everything an install would refuse as a manifest is refused when checking already.
TEST(UpdateManifest, MalformedManifests) {
    const std::string sha = R"(,"sha256":)" + quoted(kSha);
    const std::string complete = R"({"version":"1","url":"https://x")";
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
             complete + R"(,"sha256":)" + quoted(std::string(63, 'a')) + "}",
             complete + R"(,"sha256":)" + quoted(std::string(63, 'a') + "g") + "}",
         }) {
        const auto check = parseManifest(body);
        EXPECT_EQ(check.error, "매니페스트 형식 오류") << body;
    }
    EXPECT_TRUE(parseManifest(complete + sha + "}").ok());
}

TEST(UpdateManifest, TextThatIsNotJsonNamesTheParserProblem) {
    const std::string nested =
        R"({"version":"9","url":"u","notes":)" + std::string(65, '[') + std::string(65, ']') + "}";
    for (const std::string body :
         {"", "<html>", R"({"version":"1",})", R"({"version":"1"} x)", nested.c_str()}) {
        const auto check = parseManifest(body);
        EXPECT_TRUE(check.error.starts_with("응답 파싱 실패: ")) << body;
        EXPECT_GT(check.error.size(), std::string_view("응답 파싱 실패: ").size()) << body;
    }
}

} // namespace
} // namespace hubora
