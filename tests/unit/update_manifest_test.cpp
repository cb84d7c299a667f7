#include "update/update_manifest.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(UpdateManifest, ReadsTheMembersAndIgnoresOthers) {
    const auto check = parseManifest(
        R"({"extra":1,"notes":"고침","sha256":"AB","url":"https://x/a.exe","version":"0.1.2"})");
    ASSERT_TRUE(check.ok()) << check.error;
    EXPECT_EQ(check.manifest.version, "0.1.2");
    EXPECT_EQ(check.manifest.url, "https://x/a.exe");
    EXPECT_EQ(check.manifest.notes, "고침");
    EXPECT_EQ(check.manifest.sha256, "AB");
}

TEST(UpdateManifest, NonStringMembersCountAsEmpty) {
    const auto check = parseManifest(R"({"version":"1","url":"https://x","notes":5,"sha256":[]})");
    ASSERT_TRUE(check.ok());
    EXPECT_EQ(check.manifest.notes, "");
    EXPECT_EQ(check.manifest.sha256, "");
}

TEST(UpdateManifest, MalformedManifests) {
    for (const char* body :
         {R"({"version":"0.1.2"})", R"({"url":"https://x"})", R"({"version":"","url":"https://x"})",
          R"({"version":1,"url":"https://x"})", R"({"version":"1","url":null})", "[]", R"("text")",
          "{}"}) {
        const auto check = parseManifest(body);
        EXPECT_EQ(check.error, "매니페스트 형식 오류") << body;
    }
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
