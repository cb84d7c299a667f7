#include "support/test_children.h"

#include "core/paths.h"
#include "platform/env.h"
#include "platform/process_launcher.h"
#include "platform/process_table.h"
#include "support/test_server.h"

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

namespace hubora::test {
namespace {

using namespace std::chrono_literals;

std::filesystem::path childProgram() {
    return pathFromUtf8(executablePath().value_or("")).parent_path() / HUBORA_TEST_CHILD_NAME;
}

std::optional<ProcessSample> find(std::uint32_t pid) {
    for (ProcessSample& p : systemProcessTable().read()) {
        if (p.pid == pid)
            return std::move(p);
    }
    return std::nullopt;
}

template <typename Check> bool within(std::chrono::milliseconds limit, Check check) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!check()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

} // namespace

ProcessTable& systemProcessTable() {
    static const auto system = createSystemInfo().release();
    static const auto table = createSystemProcessTable(*system).release();
    return *table;
}

std::string uniqueChildStem() {
    // Short: Linux keeps only 15 characters of a process name.
    std::mt19937 random(std::random_device{}());
    return "hbk" + std::to_string(10000000 + random() % 90000000);
}

std::optional<TestChild> startTestChild(const std::string& stem, std::string_view suffix,
                                        unsigned mebibytes) {
    const auto source = childProgram();
    const auto copy =
        freshTempDir() / pathFromUtf8(stem + std::string(suffix) + pathToUtf8(source.extension()));
    std::error_code ec;
    std::filesystem::copy_file(source, copy, ec);
    if (ec)
        return std::nullopt;
    const auto launcher = createSystemLauncher();
    const auto pid = launcher->startProgram(pathToUtf8(copy), {std::to_string(mebibytes)});
    if (!pid)
        return std::nullopt;
    std::optional<ProcessSample> seen;
    const bool resident = within(10s, [&] {
        seen = find(*pid);
        return seen && seen->workingSet >= std::uint64_t{mebibytes} * 1024 * 1024;
    });
    if (!resident) {
        systemProcessTable().terminate(*pid);
        return std::nullopt;
    }
    return TestChild{*pid, seen->name};
}

bool isListed(std::uint32_t pid) {
    return find(pid).has_value();
}

bool waitUntilGone(std::uint32_t pid) {
    return within(10s, [&] { return !isListed(pid); });
}

void endTestChild(const std::optional<TestChild>& child) {
    // Only while the id still carries the child's name: an id may be given out again.
    const auto now = child ? find(child->pid) : std::nullopt;
    if (now && now->name == child->name) {
        systemProcessTable().terminate(child->pid);
        waitUntilGone(child->pid);
    }
}

} // namespace hubora::test
