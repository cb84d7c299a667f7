// The content scanners over inputs at their caps: a 2 MB calendar, a 600 kB feed, a 400 kB page,
// and the hostile inputs of the unit tests.
#include "gateway/feed_scan.h"
#include "gateway/ics_reader.h"
#include "gateway/link_preview.h"
#include "support/hostile_inputs.h"

#include <benchmark/benchmark.h>

#include <string>

namespace hubora {
namespace {

constexpr std::size_t kCalendarCap = 2'000'000;
constexpr std::size_t kFeedCap = 600'000;
constexpr std::size_t kPageCap = 400'000;

const CalendarContext kContext{{2024, 3, 15}, fixedOffsetZone(9 * 3600)};

std::string twoDigits(int n) {
    return std::string(1, char('0' + n / 10)) + char('0' + n % 10);
}

// An exported calendar: years of past events, some weekly series, a few current ones.
std::string typicalCalendar() {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
    for (int i = 0; text.size() < kCalendarCap - 1000; ++i) {
        const int year = 2010 + i % 14;
        const std::string date =
            std::to_string(year) + twoDigits(1 + i % 12) + twoDigits(1 + i % 28);
        text +=
            "BEGIN:VEVENT\r\nUID:" + std::to_string(i) + "@bench\r\nDTSTAMP:20240101T000000Z\r\n";
        text += "DTSTART;TZID=Asia/Seoul:" + date + "T093000\r\nDTEND;TZID=Asia/Seoul:" + date +
                "T103000\r\nSUMMARY:Meeting number " + std::to_string(i) +
                "\\, with a folded\r\n  description line\r\n";
        if (i % 50 == 0)
            text += "RRULE:FREQ=WEEKLY;BYDAY=MO,WE;UNTIL=" + std::to_string(year + 1) + "0101\r\n";
        if (i % 400 == 0)
            text += "RRULE:FREQ=MONTHLY;INTERVAL=1\r\n";
        text += "DESCRIPTION:Agenda\\nitem one\\nitem two\r\nLOCATION:Room 4\r\nEND:VEVENT\r\n";
    }
    return text + "END:VCALENDAR\r\n";
}

// The most expansion work a feed can ask for without output: daily rules that run out before
// the window.
std::string hostileCalendar() {
    std::string text = "BEGIN:VCALENDAR\r\n";
    const std::string block =
        "BEGIN:VEVENT\r\nDTSTART:20000101\r\nSUMMARY:x\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\n";
    while (text.size() + block.size() < kCalendarCap)
        text += block;
    return text;
}

std::string feedOfCapSize() {
    std::string text = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Bench</title>";
    std::string description(28'000, 'x');
    for (std::size_t i = 0; i < description.size(); i += 40)
        description.replace(i, 12, "&amp;lt;p&gt;");
    for (int i = 0; text.size() < kFeedCap - 31'000; ++i)
        text += "<item><title><![CDATA[ Headline " + std::to_string(i) +
                " &amp; more ]]></title><link>https://news.example/a/" + std::to_string(i) +
                "</link><description>" + description +
                "</description><pubDate>Fri, 15 Mar 2024 09:00:00 +0900</pubDate>"
                "<source url=\"https://src\">Agency</source>"
                "<enclosure url=\"https://img.example/" +
                std::to_string(i) + ".jpg\"/></item>";
    return text + "</channel></rss>";
}

std::string pageOfCapSize() {
    std::string text = "<html><head><meta property=\"og:image:width\" content=\"1200\">";
    while (text.size() < kPageCap - 200)
        text += "<script>var og = 'og:image' + 1;</script><div class=\"x\">text</div>";
    return text + "<meta property=\"og:image\" content=\"https://img.example/p.png\"></head>";
}

void BM_CalendarTypical2MB(benchmark::State& state) {
    const std::string text = typicalCalendar();
    for (auto _ : state)
        benchmark::DoNotOptimize(calendarAnswer(readEvents(unfoldLines(text), kContext)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CalendarTypical2MB)->Unit(benchmark::kMillisecond);

void BM_CalendarHostile2MB(benchmark::State& state) {
    const std::string text = hostileCalendar();
    for (auto _ : state)
        benchmark::DoNotOptimize(calendarAnswer(readEvents(unfoldLines(text), kContext)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CalendarHostile2MB)->Unit(benchmark::kMillisecond);

void BM_Feed600kB(benchmark::State& state) {
    const std::string text = feedOfCapSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(feedAnswer(feedTitle(text), scanFeed(text)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Feed600kB)->Unit(benchmark::kMillisecond);

// The hostile ones: a daily event titled with 300 kB of control characters, a 300 kB title, a feed
// of nested fields.
void BM_CalendarControlTitle(benchmark::State& state) {
    const std::string text = fixtures::controlTitleCalendar();
    for (auto _ : state)
        benchmark::DoNotOptimize(calendarAnswer(readEvents(unfoldLines(text), kContext)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CalendarControlTitle)->Unit(benchmark::kMillisecond);

void BM_CalendarLongTitle(benchmark::State& state) {
    const std::string text = fixtures::longTitleCalendar();
    for (auto _ : state)
        benchmark::DoNotOptimize(calendarAnswer(readEvents(unfoldLines(text), kContext)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CalendarLongTitle)->Unit(benchmark::kMillisecond);

void BM_FeedNested(benchmark::State& state) {
    const std::string text = fixtures::nestedFeed();
    for (auto _ : state)
        benchmark::DoNotOptimize(feedAnswer(feedTitle(text), scanFeed(text)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FeedNested)->Unit(benchmark::kMillisecond);

void BM_OgImage400kB(benchmark::State& state) {
    const std::string text = pageOfCapSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(findOgImage(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_OgImage400kB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hubora
