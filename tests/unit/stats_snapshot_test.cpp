#include "telemetry/stats_snapshot.h"

#include "core/text.h"

#include <gtest/gtest.h>

#include <limits>

namespace hubora {
namespace {

TEST(StatsSnapshotTest, RendersEveryKeyInOrderCompactly) {
    StatsSnapshot s;
    s.cpuUsage = 12.5f;
    s.cpuName = "Intel(R) Core(TM) i7";
    s.cpuCores = 8;
    s.cpuFreq = 2904;
    s.memTotal = 17179869184u;
    s.memUsed = 8589934592u;
    s.disks = {{"", "C:\\", 500, 100}, {"데이터", "/mnt/d \"x\"", 18446744073709551615u, 0}};
    s.networks = {{"Ethernet", 1, 2}};
    s.uptime = 59;
    s.osVersion = "Windows 11 Pro";
    s.hostName = "desk";
    s.localIp = "192.168.0.7";
    s.processCount = 231;
    EXPECT_EQ(
        renderSnapshot(s),
        R"({"cpuUsage":12.5,"cpuName":"Intel(R) Core(TM) i7","cpuCores":8,"cpuFreq":2904,)"
        R"("memTotal":17179869184,"memUsed":8589934592,"disks":[{"name":"","mount":"C:\\",)"
        R"("total":500,"available":100},{"name":"데이터","mount":"/mnt/d \"x\"",)"
        R"("total":18446744073709551615,"available":0}],"networks":[{"name":"Ethernet",)"
        R"("totalReceived":1,"totalTransmitted":2}],"uptime":59,"osVersion":"Windows 11 Pro",)"
        R"("hostName":"desk","localIp":"192.168.0.7","processCount":231})");
}

TEST(StatsSnapshotTest, EmptySnapshot) {
    EXPECT_EQ(renderSnapshot({}),
              R"({"cpuUsage":0.0,"cpuName":"","cpuCores":0,"cpuFreq":0,"memTotal":0,"memUsed":0,)"
              R"("disks":[],"networks":[],"uptime":0,"osVersion":"","hostName":"","localIp":"",)"
              R"("processCount":0})");
}

TEST(StatsSnapshotTest, CpuUsageIsTheShortestSinglePrecisionText) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0.0"},
        {100.0f, "100.0"},
        {0.1f, "0.1"}, // not 0.10000000149011612
        {33.333332f, "33.333332"},
        {1e-7f, "1e-07"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
        {std::numeric_limits<float>::infinity(), "null"},
    };
    for (const auto& [value, text] : cases) {
        StatsSnapshot s;
        s.cpuUsage = value;
        const std::string json = renderSnapshot(s);
        EXPECT_EQ(json.substr(0, json.find(',')), std::string(R"({"cpuUsage":)") + text);
    }
}

TEST(StatsSnapshotTest, NamesFromBrokenUtf16AreRepairedNotDropped) {
    StatsSnapshot s;
    // A label with a lone surrogate, as a volume or adapter may report it.
    s.disks = {{utf16ToUtf8(u"USB\xD800"), "E:\\", 1, 1}};
    s.networks = {{utf16ToUtf8(u"\xDC00lan\n"), 0, 0}};
    const std::string json = renderSnapshot(s);
    EXPECT_NE(json.find(R"({"name":"USB)"
                        "\xEF\xBF\xBD"
                        R"(","mount":"E:\\")"),
              std::string::npos);
    EXPECT_NE(json.find(R"({"name":")"
                        "\xEF\xBF\xBD"
                        R"(lan\n",)"),
              std::string::npos);
}

} // namespace
} // namespace hubora
