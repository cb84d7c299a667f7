#include "telemetry/stats_snapshot.h"

#include "core/json_text.h"

#include <charconv>

namespace hubora {
namespace {

// Appends `"key":` (keys never need escaping).
void key(std::string& out, const char* name) {
    out += '"';
    out += name;
    out += "\":";
}

void number(std::string& out, std::uint64_t value) {
    char buf[24];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

void stringMember(std::string& out, const char* name, const std::string& value) {
    key(out, name);
    appendJsonString(out, value);
}

void numberMember(std::string& out, const char* name, std::uint64_t value) {
    key(out, name);
    number(out, value);
}

void appendDisk(std::string& out, const DiskInfo& d) {
    out += '{';
    stringMember(out, "name", d.name);
    out += ',';
    stringMember(out, "mount", d.mount);
    out += ',';
    numberMember(out, "total", d.total);
    out += ',';
    numberMember(out, "available", d.available);
    out += '}';
}

void appendNetwork(std::string& out, const NetworkInfo& n) {
    out += '{';
    stringMember(out, "name", n.name);
    out += ',';
    numberMember(out, "totalReceived", n.totalReceived);
    out += ',';
    numberMember(out, "totalTransmitted", n.totalTransmitted);
    out += '}';
}

template <typename T, typename Append>
void arrayMember(std::string& out, const char* name, const std::vector<T>& items, Append append) {
    key(out, name);
    out += '[';
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ',';
        append(out, items[i]);
    }
    out += ']';
}

} // namespace

std::string renderSnapshot(const StatsSnapshot& s) {
    std::string out;
    out.reserve(512 + 128 * (s.disks.size() + s.networks.size()));
    out += '{';
    key(out, "cpuUsage");
    out += formatFloat(s.cpuUsage);
    out += ',';
    stringMember(out, "cpuName", s.cpuName);
    out += ',';
    numberMember(out, "cpuCores", s.cpuCores);
    out += ',';
    numberMember(out, "cpuFreq", s.cpuFreq);
    out += ',';
    numberMember(out, "memTotal", s.memTotal);
    out += ',';
    numberMember(out, "memUsed", s.memUsed);
    out += ',';
    arrayMember(out, "disks", s.disks, appendDisk);
    out += ',';
    arrayMember(out, "networks", s.networks, appendNetwork);
    out += ',';
    numberMember(out, "uptime", s.uptime);
    out += ',';
    stringMember(out, "osVersion", s.osVersion);
    out += ',';
    stringMember(out, "hostName", s.hostName);
    out += ',';
    stringMember(out, "localIp", s.localIp);
    out += ',';
    numberMember(out, "processCount", s.processCount);
    out += '}';
    return out;
}

} // namespace hubora
