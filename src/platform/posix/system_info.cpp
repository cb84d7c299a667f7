#include "platform/system_info.h"

#include "core/text.h"
#include "platform/posix/process_snapshot.h"

#include <sys/statvfs.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace hubora {
namespace {

std::string readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// "key<sep>value" lines; the value of the first line whose key (trimmed) equals `key`.
std::optional<std::string_view> fieldOf(std::string_view text, std::string_view key, char sep) {
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        const std::string_view line = text.substr(0, nl);
        const std::size_t at = line.find(sep);
        if (at != std::string_view::npos && trim(line.substr(0, at)) == key)
            return trim(line.substr(at + 1));
        if (nl == std::string_view::npos)
            break;
        text.remove_prefix(nl + 1);
    }
    return std::nullopt;
}

std::uint64_t leadingNumber(std::string_view text) {
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// /proc/mounts writes space, tab, newline and backslash as three octal digits after a backslash.
std::string unescapeOctal(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view digits = text.substr(i + 1, 3);
        if (text[i] == '\\' && digits.size() == 3 &&
            digits.find_first_not_of("01234567") == std::string_view::npos) {
            out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 +
                                     (digits[2] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Volume labels from /dev/disk/by-label (names there escape bytes as \xNN), keyed by device.
std::map<std::string, std::string> labelsByDevice() {
    std::map<std::string, std::string> labels;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/disk/by-label", ec)) {
        const auto device = std::filesystem::canonical(entry.path(), ec);
        if (ec)
            continue;
        const std::string raw = entry.path().filename().string();
        std::string label;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            unsigned byte = 0;
            const char* hex = raw.data() + i + 2;
            if (raw.compare(i, 2, "\\x") == 0 && i + 3 < raw.size() &&
                std::from_chars(hex, hex + 2, byte, 16).ptr == hex + 2) {
                label += static_cast<char>(byte);
                i += 3;
            } else {
                label += raw[i];
            }
        }
        labels[device.string()] = toValidUtf8(label);
    }
    return labels;
}

class PosixSystemInfo final : public SystemInfo {
public:
    std::optional<CpuTimes> cpuTimes() override {
        const std::string stat = readFile("/proc/stat");
        if (!stat.starts_with("cpu "))
            return std::nullopt;
        const auto fields = splitWhitespace(std::string_view(stat).substr(0, stat.find('\n')));
        CpuTimes times;
        // user nice system idle iowait irq softirq steal; guest time is already in user.
        for (std::size_t i = 1; i < fields.size() && i <= 8; ++i) {
            const std::uint64_t v = parseUnsigned(fields[i]).value_or(0);
            times.total += v;
            if (i == 4 || i == 5)
                times.idle += v;
        }
        return times;
    }

    ProcessorInfo processor() override {
        const std::string info = readFile("/proc/cpuinfo");
        ProcessorInfo p;
        const std::string_view text = info;
        const std::string_view first = text.substr(0, text.find("\n\n"));
        p.brand = std::string(fieldOf(first, "model name", ':').value_or(""));
        p.frequencyMhz = leadingNumber(fieldOf(first, "cpu MHz", ':').value_or(""));
        for (std::size_t at = 0; (at = text.find("processor", at)) != std::string_view::npos;
             at += 9) {
            if (at == 0 || text[at - 1] == '\n')
                ++p.logicalCount;
        }
        return p;
    }

    MemoryStatus memory() override {
        const std::string info = readFile("/proc/meminfo");
        return {leadingNumber(fieldOf(info, "MemTotal", ':').value_or("")) * 1024,
                leadingNumber(fieldOf(info, "MemAvailable", ':').value_or("")) * 1024};
    }

    // Block-device file systems, each device once (bind mounts repeat them).
    std::vector<DiskVolume> disks() override {
        const std::string mounts = readFile("/proc/self/mounts");
        std::vector<DiskVolume> out;
        std::set<std::string> seen;
        std::optional<std::map<std::string, std::string>> labels;
        std::istringstream lines(mounts);
        std::string line;
        while (std::getline(lines, line)) {
            const auto fields = splitWhitespace(line);
            if (fields.size() < 3 || !fields[0].starts_with("/dev/") || fields[2] == "squashfs")
                continue;
            const std::string device = unescapeOctal(fields[0]);
            if (!seen.insert(device).second)
                continue;
            const std::string mount = unescapeOctal(fields[1]);
            struct statvfs fs {};
            if (::statvfs(mount.c_str(), &fs) != 0 || fs.f_blocks == 0)
                continue;
            if (!labels)
                labels = labelsByDevice();
            std::error_code ec;
            const auto real = std::filesystem::canonical(device, ec);
            const auto label = labels->find(ec ? device : real.string());
            out.push_back({label == labels->end() ? "" : label->second, toValidUtf8(mount),
                           static_cast<std::uint64_t>(fs.f_blocks) * fs.f_frsize,
                           static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize});
        }
        return out;
    }

    std::vector<InterfaceCounters> interfaces() override {
        const std::string dev = readFile("/proc/net/dev");
        std::vector<InterfaceCounters> out;
        std::istringstream lines(dev);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos)
                continue;
            const std::string name(trim(std::string_view(line).substr(0, colon)));
            const auto fields = splitWhitespace(std::string_view(line).substr(colon + 1));
            if (name == "lo" || fields.size() < 9)
                continue;
            out.push_back({toValidUtf8(name), parseUnsigned(fields[0]).value_or(0),
                           parseUnsigned(fields[8]).value_or(0)});
        }
        return out;
    }

    std::size_t processCount() override { return readProcessSnapshot().size(); }

    std::uint64_t uptimeMilliseconds() override {
        timespec ts{};
        if (::clock_gettime(CLOCK_BOOTTIME, &ts) != 0)
            return 0;
        return static_cast<std::uint64_t>(ts.tv_sec) * 1000 +
               static_cast<std::uint64_t>(ts.tv_nsec) / 1000000;
    }

    OsRelease osRelease() override {
        const std::string text = readFile("/etc/os-release");
        auto value = fieldOf(text, "PRETTY_NAME", '=');
        if (!value)
            value = fieldOf(text, "NAME", '=');
        if (!value)
            return {};
        std::string_view v = *value;
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return {toValidUtf8(v), std::nullopt};
    }

    std::string hostName() override {
        char buf[HOST_NAME_MAX + 1] = {};
        if (::gethostname(buf, sizeof buf - 1) != 0)
            return {};
        return toValidUtf8(buf);
    }
};

} // namespace

std::unique_ptr<SystemInfo> createSystemInfo() {
    return std::make_unique<PosixSystemInfo>();
}

} // namespace hubora
