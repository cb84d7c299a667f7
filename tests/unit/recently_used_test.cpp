// recently-used.xbel: which bookmarks are local files, their paths and when they were used.
#include "apps/recently_used.h"

#include <gtest/gtest.h>

namespace hubora {
namespace {

TEST(RecentlyUsedTest, LocalFilesWithTheirLatestUse) {
    const std::string xbel = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0" xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks">
  <bookmark href="file:///home/me/%ED%95%9C%EA%B8%80%20%EB%AC%B8%EC%84%9C.txt"
      added="2026-12-01T10:00:00.5Z" modified="2026-12-18T09:30:00.123456Z"
      visited="2026-12-02T00:00:00Z">
    <info><metadata owner="http://freedesktop.org"><bookmark:applications>
      <bookmark:application name="gedit" exec="&apos;gedit %u&apos;"/>
    </bookmark:applications></metadata></info>
  </bookmark>
  <bookmark href='file:///tmp/a&amp;b+c.txt' visited='2026-12-18T18:00:00+09:00'/>
  <bookmark href="https://example.com/page" added="2026-12-18T09:00:00Z"/>
  <bookmark href="file://server/share/x.txt" added="2026-12-18T09:00:00Z"/>
  <bookmark href="file:///bad%zz" added="2026-12-18T09:00:00Z"/>
  <bookmark href="file:///nul%00.txt" added="2026-12-18T09:00:00Z"/>
  <bookmark href="file:///not%FFtext" added="2026-12-18T09:00:00Z"/>
  <bookmark xhref="file:///decoy" href="file:///real" added="bad time"/>
  <bookmark href="file:///unclosed"
)";
    EXPECT_EQ(parseRecentlyUsed(xbel),
              (std::vector<RecentUse>{{"/home/me/한글 문서.txt", 1797586200123},
                                      {"/tmp/a&b+c.txt", 1797584400000},
                                      {"/real", 0}}));
}

TEST(RecentlyUsedTest, Times) {
    const std::pair<std::string_view, std::uint64_t> cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"1970-01-01T00:00:01.5Z", 1500},
        {"2026-12-18T09:30:00Z", 1797586200000},
        {"2026-12-18T18:30:00+09:00", 1797586200000},
        {"2026-12-18T04:30:00-05:00", 1797586200000},
        {"1969-12-31T23:59:59Z", 0},
        {"2026-02-30T00:00:00Z", 0},
        {"2026-12-18 09:30:00Z", 0},
        {"2026-12-18T09:30:00", 0},
        {"2026-12-18T09:30:00+0900", 0},
        {"2026-12-18T25:30:00Z", 0},
        {"+026-12-18T09:30:00Z", 0},
        {"", 0},
    };
    for (const auto& [text, ms] : cases)
        EXPECT_EQ(xbelTimeMs(text), ms) << text;
}

} // namespace
} // namespace hubora
