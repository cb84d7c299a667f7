#pragma once
// What a hostile calendar or feed author can publish, as the unit tests and the memory bench
// (bench/hostile_gateway.sh, through hubora_fault_tool) both serve it. Generated, so the
// fixtures stay a few lines however large the texts they make.

#include <cstddef>
#include <string>
#include <string_view>

namespace hubora::fixtures {

// The control characters that stay inside one line (all but tab, CR and LF), over and over:
// escaped in JSON, each takes six bytes.
inline std::string controlRun(std::size_t bytes) {
    constexpr std::string_view kControls("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x0B\x0C\x0E\x0F"
                                         "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B"
                                         "\x1C\x1D\x1E\x1F\x7F",
                                         30);
    std::string run;
    run.reserve(bytes);
    for (std::size_t i = 0; run.size() < bytes; ++i)
        run += kControls[i % kControls.size()];
    return run;
}

// About 300 kB: one event that recurs every day from 1 January 2024, titled with a run of
// control characters between two words.
inline std::string controlTitleCalendar() {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20240101T090000\r\n"
           "SUMMARY:Flood" +
           controlRun(300'000) + "end\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The same with a title of 300 kB of plain text: every occurrence is worth an item of its own.
inline std::string longTitleCalendar() {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nDTSTART:20240101T090000\r\n"
           "SUMMARY:" +
           std::string(300'000, 'x') + "\r\nRRULE:FREQ=DAILY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// About 600 kB: twenty items whose title holds the link, which holds the date, which holds the
// source, around text full of control characters, quotes and backslashes; each item's image
// names the same text again.
inline std::string nestedFeed() {
    std::string filler = controlRun(10'000);
    for (std::size_t i = 0; i < 5'000; ++i)
        filler += i % 2 ? "\"" : "\\";
    filler += std::string(14'000, 'n');
    std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Nest</title>";
    for (int i = 0; i < 20; ++i)
        feed += "<item><title><link><pubDate><source>" + filler +
                "</source></pubDate></link></title><enclosure url=\"http://img.example/" +
                controlRun(600) + "\"/></item>";
    return feed + "</channel></rss>";
}

// A feed whose answer is as large as a feed's can be (twenty titles of 29 kB of bytes that are
// no UTF-8, each of which becomes the three bytes of U+FFFD): what a crowd of slow readers is
// sent.
inline std::string largeFeed() {
    std::string feed = "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>Big</title>";
    for (int i = 0; i < 20; ++i)
        feed += "<item><title>" + std::string(29'000, '\xFF') +
                "</title><link>http://news.example/" + std::to_string(i) + "</link></item>";
    return feed + "</channel></rss>";
}

// About 400 kB: a page whose preview image is named by a URL of control characters.
inline std::string controlImagePage() {
    return "<html><head><meta property=\"og:image\" content=\"http://img.example/" +
           controlRun(390'000) + "a.png\"></head><body></body></html>";
}

} // namespace hubora::fixtures
