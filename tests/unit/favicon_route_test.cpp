// Each test uses page addresses of its own: the icon cache lives as long as the test process.
#include "support/gateway_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

using namespace std::string_literals;

const std::string kNoIcon = expectedJson("404 Not Found", R"({"error":"icon"})");
const std::string kPng = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s;
const std::string kIco = "\0\0\1\0\1\0\x10\x10"s;
const std::string kSvg = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
constexpr std::size_t kIconCap = 256 * 1024;

std::string imageAnswer(std::string_view type, std::string_view bytes) {
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(type) +
           "\r\nAccess-Control-Allow-Origin: *\r\nCache-Control: max-age=86400\r\n"
           "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; sandbox\r\n"
           "X-Content-Type-Options: nosniff\r\nContent-Length: " +
           std::to_string(bytes.size()) + "\r\nConnection: close\r\n\r\n" + std::string(bytes);
}

// Served as some other type, as misconfigured servers do: only the bytes may decide.
FakeReply file(std::string bytes) {
    FakeReply reply;
    reply.headers = {{"Content-Type", "text/html"}};
    reply.body = std::move(bytes);
    return reply;
}

FakeReply page(std::string_view head) {
    return file("<html><head>" + std::string(head) + "</head><body>hi</body></html>");
}

class FaviconRouteTest : public GatewayRouteTest {
protected:
    std::string favicon(std::string_view url) { return get("/v1/favicon?url=" + encode(url)); }
    std::string at(std::string_view path) { return upstream().base() + std::string(path); }
    static std::string encode(std::string_view url) {
        std::string out;
        for (char c : url)
            out += c == '&' ? "%26"s : c == '?' ? "%3F"s : std::string(1, c);
        return out;
    }
};

TEST_F(FaviconRouteTest, AddressesOtherThanHttpAreNotFetched) {
    for (std::string_view target :
         {"/v1/favicon", "/v1/favicon?url=", "/v1/favicon?url=ftp://x/",
          "/v1/favicon?url=file:///etc", "/v1/favicon?url=javascript:alert(1)"})
        EXPECT_EQ(get(target), kNoIcon) << target;
    EXPECT_TRUE(upstream().received().empty());
}

TEST_F(FaviconRouteTest, DeclaredIconIsServedAsTheTypeItsBytesShowAndKept) {
    struct Case {
        std::string name, type, bytes;
    };
    const Case cases[] = {
        {"png", "image/png", kPng},
        {"ico", "image/x-icon", kIco},
        {"svg", "image/svg+xml", kSvg},
        {"gif", "image/gif", "GIF89a\1\0\1\0"},
        {"jpeg", "image/jpeg", "\xff\xd8\xff\xe0\0\x10JFIF"s},
        {"webp", "image/webp", "RIFF\x1a\0\0\0WEBPVP8L"s},
    };
    for (const Case& c : cases) {
        upstream().on("/site/" + c.name + "/index.html",
                      page(R"(<link rel="stylesheet" href="s.css">)"
                           R"(<link rel="icon" href="../icons/)" +
                           c.name + R"(.dat?v=1&amp;x=2">)"));
        upstream().on("/site/icons/" + c.name + ".dat", file(c.bytes));
        const std::string url = at("/site/" + c.name + "/index.html?from=start&x=1");
        EXPECT_EQ(favicon(url), imageAnswer(c.type, c.bytes)) << c.name;
        EXPECT_EQ(favicon(url), imageAnswer(c.type, c.bytes)) << c.name;
    }
    const auto seen = upstream().received();
    ASSERT_EQ(seen.size(), 2 * std::size(cases));
    EXPECT_EQ(seen[0].target, "/site/png/index.html?from=start&x=1");
    EXPECT_EQ(seen[1].target, "/site/icons/png.dat?v=1&x=2");
    for (const auto& request : seen)
        EXPECT_EQ(request.header("user-agent"), "Mozilla/5.0 (Windows NT 10.0; Win64; x64)");
}

TEST_F(FaviconRouteTest, WithoutAUsableDeclaredIconTheSiteIconIsUsed) {
    upstream().on("/favicon.ico", file(kIco));
    upstream().on("/plain", page("<title>no icon</title>"));
    upstream().on("/touch", page(R"(<link rel="apple-touch-icon" href="/touch.png">)"));
    upstream().on("/touch.png", file(kPng));
    upstream().on("/broken-icon", page(R"(<link rel="icon" href="/missing.png">)"));
    upstream().on("/not-image", page(R"(<link rel="icon" href="/not-image.png">)"));
    upstream().on("/not-image.png", file("<html>not found</html>"));
    upstream().on("/bitmap", page(R"(<link rel="icon" href="/bitmap.bmp">)"));
    upstream().on("/bitmap.bmp", file("BM\x3a\0\0\0"s));
    upstream().on("/gone", FakeReply::json("gone", 410));
    upstream().on("/data", page(R"(<link rel="icon" href="data:image/png;base64,iVBORw0KGgo=">)"));
    EXPECT_EQ(favicon(at("/touch")), imageAnswer("image/png", kPng));
    for (std::string_view path :
         {"/plain", "/broken-icon", "/not-image", "/bitmap", "/gone", "/data"})
        EXPECT_EQ(favicon(at(path)), imageAnswer("image/x-icon", kIco)) << path;
    EXPECT_EQ(upstream().receivedAt("/favicon.ico").size(), 6u);
}

TEST_F(FaviconRouteTest, IconsOverTheBoundOrOfNoKnownKindAreNoneAndThatIsKept) {
    const std::string largest = kPng + std::string(kIconCap - kPng.size(), 'x');
    upstream().on("/largest", page(R"(<link rel="icon" href="/largest.png">)"));
    upstream().on("/largest.png", file(largest));
    upstream().on("/too-large", page(R"(<link rel="icon" href="/too-large.png">)"));
    upstream().on("/too-large.png", file(largest + "x"));
    upstream().on("/text", page(R"(<link rel="icon" href="/text.txt">)"));
    upstream().on("/text.txt", file("just text"));
    EXPECT_EQ(favicon(at("/largest")), imageAnswer("image/png", largest));
    // Neither has an icon, and the site has no /favicon.ico (the fake's 404).
    for (std::string_view path : {"/too-large", "/text"}) {
        EXPECT_EQ(favicon(at(path)), kNoIcon) << path;
        EXPECT_EQ(favicon(at(path)), kNoIcon) << path;
    }
    EXPECT_EQ(upstream().receivedAt("/too-large").size(), 1u);
    EXPECT_EQ(upstream().receivedAt("/text").size(), 1u);

    // An icon cut off on the way says nothing about the site: asked again next time.
    FakeReply cut = file(kPng + std::string(1000, 'x'));
    cut.ending = FakeReply::Ending::Cut;
    cut.sendBytes = 20;
    upstream().on("/cut", page(R"(<link rel="icon" href="/cut.png">)"));
    upstream().on("/cut.png", cut);
    EXPECT_EQ(favicon(at("/cut")), kNoIcon);
    EXPECT_EQ(favicon(at("/cut")), kNoIcon);
    EXPECT_EQ(upstream().receivedAt("/cut").size(), 2u);
}

TEST_F(FaviconRouteTest, AddressesOfThisComputerAreNeverFetchedAndSuchFailuresAreNotKept) {
    // A loopback service the outbound policy does not exempt, with an icon ready.
    FakeUpstream local;
    local.on("/page", page(R"(<link rel="icon" href="/i.png">)"));
    local.on("/i.png", file(kPng));
    local.on("/favicon.ico", file(kIco));
    const std::string self = "http://127.0.0.1:" + std::to_string(gatewayServer().port());
    for (const std::string& url :
         {local.base() + "/page", "http://localhost:" + std::to_string(local.port()) + "/page",
          self + "/", std::string("http://169.254.169.254/latest/meta-data/")})
        EXPECT_EQ(favicon(url), kNoIcon) << url;

    upstream().on("/to-local", FakeReply::redirect(local.base() + "/page"));
    upstream().on("/icon-on-local",
                  page(R"(<link rel="icon" href=")" + local.base() + "/i.png\">"));
    upstream().on("/icon-redirects", page(R"(<link rel="icon" href="/hop.png">)"));
    upstream().on("/hop.png", FakeReply::redirect(local.base() + "/i.png"));
    for (std::string_view path : {"/to-local", "/icon-on-local", "/icon-redirects"}) {
        EXPECT_EQ(favicon(at(path)), kNoIcon) << path;
        EXPECT_EQ(favicon(at(path)), kNoIcon) << path;
        EXPECT_EQ(upstream().receivedAt(path).size(), 2u) << path;
    }
    EXPECT_TRUE(local.received().empty());
}

} // namespace
} // namespace hubora::test
