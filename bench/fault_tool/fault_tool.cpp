// Helpers for the soak and fault scripts (Linux, loopback only):
//   hubora_fault_tool save-usage <usage.json>     saves the usage store over and over until killed
//   hubora_fault_tool save-registry <registry.json> writes registry values over and over
//   hubora_fault_tool check <data folder>         every document there complete and valid?
//   hubora_fault_tool idle-probe <port> <idle connections> <seconds>
//       holds that many silent connections open while timing ordinary requests
//   hubora_fault_tool flood <port> <connections> <seconds>
//       opens that many silent connections, holds them, then closes them all
//   hubora_fault_tool answers-within <port> <seconds>
//       how long until GET /v1/agent is answered again (exit 1 if not within the time)
//   hubora_fault_tool silent-streams <port> <streams> <seconds>
//       opens that many statistics streams that never read after the handshake, holds them
//   hubora_fault_tool stream-probe <port> <seconds>
//       how long until a new page gets a statistics stream and its first text (exit 1 if not)
//   hubora_fault_tool hostile <folder>           writes the hostile calendars, feeds and page
//       the unit tests use, for a fake upstream to serve
#include "core/json_check.h"
#include "platform/files.h"
#include "platform/json_file_registry.h"
#include "platform/net.h"
#include "settings/settings_routes.h"
#include "support/hostile_inputs.h"
#include "usage/usage_store.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace hubora {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Thirty days of fifty applications: a usage file of realistic size, saved every 12th sample.
[[noreturn]] void saveUsage(const fs::path& file) {
    UsageStore store([file] { return file; });
    for (std::uint64_t i = 0;; ++i)
        store.addSample("2024-03-" + std::to_string(10 + i % 20),
                        "application-" + std::to_string(i % 50) + ".exe");
}

[[noreturn]] void saveRegistry(const fs::path& file) {
    JsonFileRegistry registry([file] { return file; });
    // Values can only be written under a key that exists, as in the real registry.
    for (std::uint64_t i = 0;; ++i) {
        const std::string key = "Software\\Fault\\Key" + std::to_string(i % 40);
        if (i < 40)
            registry.createKey(Hive::CurrentUser, key);
        registry.writeValue(Hive::CurrentUser, key, "value" + std::to_string(i % 7),
                            RegistryValue::string(std::string(200 + i % 300, 'r')));
    }
}

// Each document present must read back whole; leftover temporary files are counted.
int check(const fs::path& dir) {
    int bad = 0;
    const auto report = [&](const char* name, bool present, bool valid) {
        std::printf("%s: %s\n", name, !present ? "absent" : valid ? "valid" : "DAMAGED");
        bad += present && !valid;
    };
    const auto data = readFile(dir / "data.json");
    report("data.json", data.has_value(),
           data && !data->empty() && isSingleJsonValue(*data, kDataDocumentDepth));
    const auto usage = readFile(dir / "usage.json");
    report("usage.json", usage.has_value(), usage && parseUsageTable(*usage).has_value());
    const auto registry = readFile(dir / "registry.json");
    report("registry.json", registry.has_value(),
           registry && nlohmann::json::accept(*registry) &&
               nlohmann::json::parse(*registry).is_object());
    int temporaries = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        temporaries += entry.path().extension() == ".tmp";
    std::printf("temporary files left: %d\n", temporaries);
    return bad == 0 ? 0 : 1;
}

// Milliseconds for one fresh-connection GET /v1/agent, or -1 when it failed.
double timedRequest(std::uint16_t port) {
    const auto start = Clock::now();
    auto s = net::connectLoopback(port);
    if (!s)
        return -1;
    net::setTimeouts(*s, std::chrono::seconds(30), std::chrono::seconds(30));
    if (!net::sendAll(*s, "GET /v1/agent HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"))
        return -1;
    std::string answer;
    char buf[4096];
    long n;
    while ((n = net::receive(*s, buf, sizeof buf)) > 0)
        answer.append(buf, static_cast<std::size_t>(n));
    if (!answer.starts_with("HTTP/1.1 200 "))
        return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int idleProbe(std::uint16_t port, int count, int seconds) {
    std::vector<net::Socket> idle;
    for (int i = 0; i < count; ++i)
        if (auto s = net::connectLoopback(port))
            idle.push_back(std::move(*s));
    std::printf("idle connections open: %zu\n", idle.size());
    std::vector<double> times;
    int failed = 0;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        const double ms = timedRequest(port);
        if (ms < 0)
            ++failed;
        else
            times.push_back(ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) {
        return times.empty() ? 0.0 : times[static_cast<std::size_t>(q * (times.size() - 1))];
    };
    const long slow = std::count_if(times.begin(), times.end(), [](double t) { return t > 100; });
    std::printf("requests: %zu answered, %d failed, %ld over 100 ms; p50 %.2f ms, p99 %.2f ms, "
                "max %.2f ms\n",
                times.size(), failed, slow, at(0.5), at(0.99), times.empty() ? 0 : times.back());
    return failed == 0 && slow == 0 && !times.empty() ? 0 : 1;
}

std::vector<net::Socket> openSilent(std::uint16_t port, int count) {
    std::vector<net::Socket> held;
    for (int i = 0; i < count; ++i)
        if (auto s = net::connectLoopback(port))
            held.push_back(std::move(*s));
    return held;
}

int flood(std::uint16_t port, int count, int seconds) {
    auto held = openSilent(port, count);
    std::printf("silent connections open: %zu\n", held.size());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    held.clear();
    std::printf("all closed\n");
    return 0;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

int answersWithin(std::uint16_t port, int seconds) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        if (timedRequest(port) >= 0) {
            std::printf("answered again after %.2f s\n", secondsSince(start));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("NO ANSWER within %d s\n", seconds);
    return 1;
}

constexpr std::string_view kUpgrade = "GET /v1/stats HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                      "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                                      "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                                      "Sec-WebSocket-Version: 13\r\n\r\n";

// Reads until `count` bytes are there or the peer stops; what arrived.
std::string readSome(const net::Socket& s, std::size_t count) {
    std::string got;
    char buf[4096];
    while (got.size() < count) {
        const long n = net::receive(s, buf, std::min(sizeof buf, count - got.size()));
        if (n <= 0)
            break;
        got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
}

// The 101 head, read byte by byte so that nothing after it is taken; empty when refused.
bool readUpgradeAnswer(const net::Socket& s) {
    std::string head;
    while (!head.ends_with("\r\n\r\n")) {
        const std::string byte = readSome(s, 1);
        if (byte.empty())
            return false;
        head += byte;
    }
    return head.starts_with("HTTP/1.1 101 ");
}

int silentStreams(std::uint16_t port, int count, int seconds) {
    std::vector<net::Socket> streams;
    for (int i = 0; i < count; ++i) {
        auto s = net::connectLoopback(port);
        if (!s)
            continue;
        net::setTimeouts(*s, std::chrono::seconds(5), std::chrono::seconds(5));
        if (net::sendAll(*s, kUpgrade) && readUpgradeAnswer(*s))
            streams.push_back(std::move(*s));
    }
    std::printf("streams open that never read: %zu\n", streams.size());
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    return 0;
}

// One frame from the server; pings are answered (masked pong) as a browser does.
std::optional<std::pair<int, std::string>> readServerFrame(const net::Socket& s) {
    for (;;) {
        const std::string head = readSome(s, 2);
        if (head.size() < 2)
            return std::nullopt;
        std::uint64_t size = static_cast<unsigned char>(head[1]) & 0x7F;
        if (size >= 126) {
            const std::string extra = readSome(s, size == 126 ? 2 : 8);
            size = 0;
            for (const char c : extra)
                size = size << 8 | static_cast<unsigned char>(c);
        }
        std::string payload = readSome(s, size);
        const int opcode = static_cast<unsigned char>(head[0]) & 0x0F;
        if (opcode != 0x9)
            return std::pair(opcode, std::move(payload));
        std::string pong = {'\x8A', static_cast<char>(0x80 | payload.size()), 0, 0, 0, 0};
        net::sendAll(s, pong + payload); // a zero mask leaves the payload as it is
    }
}

int streamProbe(std::uint16_t port, int seconds) {
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    int refused = 0;
    while (Clock::now() < end) {
        auto s = net::connectLoopback(port);
        if (s) {
            net::setTimeouts(*s, std::chrono::seconds(5), std::chrono::seconds(5));
            if (net::sendAll(*s, kUpgrade) && readUpgradeAnswer(*s)) {
                const auto frame = readServerFrame(*s);
                if (frame && frame->first == 0x1) {
                    std::printf("new page streaming after %.2f s (%d refused before), first text "
                                "%zu bytes\n",
                                secondsSince(start), refused, frame->second.size());
                    return 0;
                }
            }
            ++refused;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    std::printf("NO STREAM for a new page within %d s (%d refused)\n", seconds, refused);
    return 1;
}

int writeHostileInputs(const fs::path& dir) {
    const std::pair<const char*, std::string> files[] = {
        {"control-title.ics", fixtures::controlTitleCalendar()},
        {"long-title.ics", fixtures::longTitleCalendar()},
        {"nested.xml", fixtures::nestedFeed()},
        {"large.xml", fixtures::largeFeed()},
        {"control-image.html", fixtures::controlImagePage()},
    };
    for (const auto& [name, text] : files)
        if (!writeFile(dir / name, text))
            return 1;
    return 0;
}

} // namespace
} // namespace hubora

int main(int argc, char** argv) {
    using namespace hubora;
    net::startup();
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "save-usage" && argc == 3)
        saveUsage(argv[2]);
    if (command == "save-registry" && argc == 3)
        saveRegistry(argv[2]);
    if (command == "check" && argc == 3)
        return check(argv[2]);
    if (command == "idle-probe" && argc == 5)
        return idleProbe(static_cast<std::uint16_t>(std::atoi(argv[2])), std::atoi(argv[3]),
                         std::atoi(argv[4]));
    const auto number = [&](int i) { return std::atoi(argv[i]); };
    const auto port = [&] { return static_cast<std::uint16_t>(number(2)); };
    if (command == "flood" && argc == 5)
        return flood(port(), number(3), number(4));
    if (command == "answers-within" && argc == 4)
        return answersWithin(port(), number(3));
    if (command == "silent-streams" && argc == 5)
        return silentStreams(port(), number(3), number(4));
    if (command == "stream-probe" && argc == 4)
        return streamProbe(port(), number(3));
    if (command == "hostile" && argc == 3)
        return writeHostileInputs(argv[2]);
    std::fprintf(stderr, "usage: see the head of bench/fault_tool/fault_tool.cpp\n");
    return 2;
}
