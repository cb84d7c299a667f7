// The request path's own work: reading a browser's request head, writing answers, checking and
// storing the settings document at its size cap.
#include "core/json_check.h"
#include "platform/files.h"
#include "platform/net.h"
#include "server/answer_writer.h"
#include "server/request_head.h"
#include "settings/settings_routes.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace hubora {
namespace {

// What Chromium sends for a fetch from the start page.
const std::string kBrowserHead =
    "GET /v1/naver/news?query=%ED%95%9C%EA%B8%80+%EB%89%B4%EC%8A%A4&display=20&start=1 HTTP/1.1\r\n"
    "Host: 127.0.0.1:8765\r\nConnection: keep-alive\r\n"
    "sec-ch-ua: \"Chromium\";v=\"120\", \"Not?A_Brand\";v=\"8\"\r\nsec-ch-ua-mobile: ?0\r\n"
    "User-Agent: Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
    "Gecko) Chrome/120.0.0.0 Safari/537.36\r\nsec-ch-ua-platform: \"Windows\"\r\nAccept: */*\r\n"
    "Origin: https://hubora.app\r\nSec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: cors\r\n"
    "Sec-Fetch-Dest: empty\r\nReferer: https://hubora.app/\r\n"
    "Accept-Encoding: gzip, deflate, br\r\nAccept-Language: ko-KR,ko;q=0.9,en-US;q=0.8\r\n\r\n";

void BM_ParseRequestHead(benchmark::State& state) {
    for (auto _ : state) {
        const RequestHead head = parseRequestHead(kBrowserHead);
        benchmark::DoNotOptimize(head.field("origin"));
        benchmark::DoNotOptimize(head.field("host"));
        benchmark::DoNotOptimize(head.field("sec-fetch-site"));
        benchmark::DoNotOptimize(queryParam(head.query, "query"));
        benchmark::DoNotOptimize(queryParam(head.query, "display"));
    }
}
BENCHMARK(BM_ParseRequestHead);

// One answer per fresh connection, as the server writes it: the head and the body, then the
// close. A local socket pair stands in for the client; its buffer takes the whole answer, so no
// reader is needed, and its set-up (two descriptors) is part of the figure.
template <typename Write> void answerOnFreshPair(benchmark::State& state, Write write) {
    for (auto _ : state) {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        net::Socket socket(fds[0]);
        write(socket);
        ::close(fds[1]);
    }
}

void BM_WriteJsonAnswer(benchmark::State& state) {
    const std::string body(static_cast<std::size_t>(state.range(0)), 'x');
    const Answer answer = jsonAnswer(status::kOk, AnswerBody::lasting(body));
    answerOnFreshPair(state, [&](net::Socket& s) { writeAnswer(s, answer, "https://hubora.app"); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_WriteJsonAnswer)->Arg(120)->Arg(64 * 1024);

void BM_WriteStaticAnswer(benchmark::State& state) {
    const std::string bytes(static_cast<std::size_t>(state.range(0)), 'x');
    const Answer answer =
        staticAnswer("text/javascript; charset=utf-8", "public, max-age=31536000, immutable",
                     AnswerBody::lasting(bytes));
    answerOnFreshPair(state, [&](net::Socket& s) { writeAnswer(s, answer, "*"); });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_WriteStaticAnswer)->Arg(1500)->Arg(100 * 1024);

// A start page's settings grown to the cap: many widgets, notes and links.
std::string settingsOfCapSize() {
    std::string doc = R"({"version":3,"theme":"dark","widgets":[)";
    for (int i = 0; doc.size() < kDataDocumentMax - 1000; ++i) {
        if (i > 0)
            doc += ',';
        doc += R"({"id":"w)" + std::to_string(i) +
               R"(","kind":"notes","pos":{"x":12,"y":3.5,"w":4,"h":2},"pinned":true,)"
               R"("text":"메모 \"인용\" 줄바꿈\n탭\t끝","links":[{"title":"Hubora","url":)"
               R"("https://hubora.app/?q=1&r=2"},null,false,-12.5e-3]})";
    }
    return doc + "]}";
}

void BM_ValidateDataDocument8MiB(benchmark::State& state) {
    const std::string doc = settingsOfCapSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(isSingleJsonValue(doc, kDataDocumentDepth));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ValidateDataDocument8MiB)->Unit(benchmark::kMillisecond);

// The check and the atomic replacement of data.json together.
void BM_StoreDataDocument8MiB(benchmark::State& state) {
    const std::string doc = settingsOfCapSize();
    const auto dir =
        std::filesystem::temp_directory_path() / ("hubora-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (auto _ : state)
        benchmark::DoNotOptimize(isSingleJsonValue(doc, kDataDocumentDepth) &&
                                 writeFileAtomically(dir / "data.json", doc));
    std::filesystem::remove_all(dir);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_StoreDataDocument8MiB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hubora
