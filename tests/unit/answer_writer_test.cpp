// Every kind of answer, byte for byte as it leaves on a connection: bodies short enough to join
// their head and bodies sent after it.
#include "server/answer_writer.h"
#include "support/test_server.h"

#include <gtest/gtest.h>

namespace hubora::test {
namespace {

std::string written(const Answer& answer, std::string_view echoOrigin) {
    auto listener = net::listenLoopback(0, 4);
    net::Socket client = connectTo(*net::localPort(*listener));
    net::Socket server = std::move(*net::accept(*listener));
    writeAnswer(server, answer, echoOrigin);
    EXPECT_FALSE(server.valid()); // closed after the answer
    return readAll(client);
}

TEST(AnswerWriterTest, EachKindOfAnswerByteForByte) {
    const std::string large(40'000, 'x');
    Answer refusal = jsonAnswer(status::kForbidden, R"({"error":"origin"})");
    refusal.allowOrigin = AllowOrigin::Any;
    Answer tagged = jsonAnswer(status::kOk, "{}");
    tagged.entityTag = "\"1f\"";
    Answer unchanged = jsonAnswer(status::kNotModified, std::string());
    unchanged.entityTag = "\"1f\"";
    const struct {
        Answer answer;
        std::string expected;
    } cases[] = {
        {jsonAnswer(status::kOk, "{\"a\":\"한\"}"),
         "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
         "Access-Control-Allow-Origin: https://hubora.app\r\nContent-Length: 11\r\n"
         "Connection: close\r\n\r\n{\"a\":\"한\"}"},
        {tagged, "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
                 "Access-Control-Allow-Origin: https://hubora.app\r\nETag: \"1f\"\r\n"
                 "Access-Control-Expose-Headers: ETag\r\nContent-Length: 2\r\n"
                 "Connection: close\r\n\r\n{}"},
        // No type or length: those of the document the client holds are not this answer's.
        {unchanged, "HTTP/1.1 304 Not Modified\r\n"
                    "Access-Control-Allow-Origin: https://hubora.app\r\nETag: \"1f\"\r\n"
                    "Access-Control-Expose-Headers: ETag\r\nConnection: close\r\n\r\n"},
        {jsonAnswer("503 Error", std::string()),
         "HTTP/1.1 503 Error\r\nContent-Type: application/json; charset=utf-8\r\n"
         "Access-Control-Allow-Origin: https://hubora.app\r\nContent-Length: 0\r\n"
         "Connection: close\r\n\r\n"},
        {refusal, "HTTP/1.1 403 Forbidden\r\nContent-Type: application/json; charset=utf-8\r\n"
                  "Access-Control-Allow-Origin: *\r\nContent-Length: 18\r\n"
                  "Connection: close\r\n\r\n{\"error\":\"origin\"}"},
        {jsonAnswer(status::kOk, AnswerBody::lasting(large)),
         "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n"
         "Access-Control-Allow-Origin: https://hubora.app\r\nContent-Length: 40000\r\n"
         "Connection: close\r\n\r\n" +
             large},
        {pngAnswer("\x89PNG"), "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                               "Access-Control-Allow-Origin: https://hubora.app\r\n"
                               "Cache-Control: max-age=86400\r\nContent-Length: 4\r\n"
                               "Connection: close\r\n\r\n\x89PNG"},
        {staticAnswer("text/html; charset=utf-8", "no-cache", "<p>", "frame-ancestors 'self'"),
         "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-cache\r\n"
         "Content-Security-Policy: frame-ancestors 'self'\r\nContent-Length: 3\r\n"
         "Connection: close\r\n\r\n<p>"},
        {staticAnswer("text/css; charset=utf-8", "public, max-age=604800",
                      AnswerBody::lasting(large)),
         "HTTP/1.1 200 OK\r\nContent-Type: text/css; charset=utf-8\r\n"
         "Cache-Control: public, max-age=604800\r\nContent-Length: 40000\r\n"
         "Connection: close\r\n\r\n" +
             large},
        {imageAnswer("image/svg+xml", "max-age=86400", "<svg/>"),
         "HTTP/1.1 200 OK\r\nContent-Type: image/svg+xml\r\n"
         "Access-Control-Allow-Origin: https://hubora.app\r\nCache-Control: max-age=86400\r\n"
         "Content-Security-Policy: default-src 'none'; style-src 'unsafe-inline'; sandbox\r\n"
         "X-Content-Type-Options: nosniff\r\nContent-Length: 6\r\n"
         "Connection: close\r\n\r\n<svg/>"},
        {preflightAnswer(),
         "HTTP/1.1 204 No Content\r\n"
         "Access-Control-Allow-Origin: https://hubora.app\r\n"
         "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
         "Access-Control-Allow-Headers: Content-Type, If-Match, If-None-Match\r\n"
         "Access-Control-Max-Age: 86400\r\n"
         "Content-Length: 0\r\n"
         "Connection: close\r\n\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.answer, "https://hubora.app"), c.expected)
            << c.expected.substr(0, c.expected.find("\r\n"));
        EXPECT_EQ(answerHead(c.answer, "https://hubora.app") + std::string(c.answer.body.bytes()),
                  c.expected);
    }
}

} // namespace
} // namespace hubora::test
