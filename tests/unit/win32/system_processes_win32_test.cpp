// Under Wine: /v1/processes lists Wine's own processes with names and working sets, and
// /v1/kill ends a child this test started.
#include "support/test_children.h"
#include "support/test_server.h"
#include "telemetry/process_list.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace hubora::test {
namespace {

TEST(SystemProcessRoutes, ListsProcessesAndEndsOwnChild) {
    ProcessTable& table = systemProcessTable();
    static auto* server = new TestServer({}, {}, {}, nullptr, &table);
    const auto child = startTestChild(uniqueChildStem(), "w", 16);
    ASSERT_TRUE(child);
    const auto listing = nlohmann::json::parse(
        bodyOf(exchange(server->port(), simpleRequest("GET", "/v1/processes?limit=20"))));
    EXPECT_GT(listing["memTotal"].get<std::uint64_t>(), listing["memUsed"].get<std::uint64_t>());
    const auto& procs = listing["procs"];
    ASSERT_GE(procs.size(), 2u);
    bool sawChild = false;
    std::uint64_t previous = UINT64_MAX;
    for (const auto& p : procs) {
        const auto name = p["name"].get<std::string>();
        EXPECT_TRUE(name.ends_with(".exe")) << name;
        EXPECT_FALSE(isProtectedName(name)) << name;
        EXPECT_NE(p["pid"].get<std::uint32_t>(), table.selfId());
        EXPECT_LE(p["mem"].get<std::uint64_t>(), previous);
        previous = p["mem"].get<std::uint64_t>();
        EXPECT_GE(p["cpu"].get<double>(), 0.0);
        sawChild = sawChild || p["pid"].get<std::uint32_t>() == child->pid;
    }
    EXPECT_TRUE(sawChild) << procs.dump();

    EXPECT_EQ(bodyOf(exchange(server->port(),
                              simpleRequest("POST", "/v1/kill?pid=" + std::to_string(child->pid)))),
              R"({"ok":true,"status":"ok"})");
    EXPECT_TRUE(waitUntilGone(child->pid));
    endTestChild(child);
}

} // namespace
} // namespace hubora::test
