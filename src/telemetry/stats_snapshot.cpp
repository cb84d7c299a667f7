#include "telemetry/stats_snapshot.h"

#include "core/json_writer.h"

namespace hubora {

std::string renderSnapshot(const StatsSnapshot& s) {
    std::string out;
    out.reserve(512 + 128 * (s.disks.size() + s.networks.size()));
    JsonObject snapshot(out);
    snapshot.member("cpuUsage", s.cpuUsage)
        .member("cpuName", s.cpuName)
        .member("cpuCores", s.cpuCores)
        .member("cpuFreq", s.cpuFreq)
        .member("memTotal", s.memTotal)
        .member("memUsed", s.memUsed);
    {
        JsonArray disks = snapshot.array("disks");
        for (const DiskInfo& d : s.disks)
            disks.object()
                .member("name", d.name)
                .member("mount", d.mount)
                .member("total", d.total)
                .member("available", d.available);
    }
    {
        JsonArray networks = snapshot.array("networks");
        for (const NetworkInfo& n : s.networks)
            networks.object()
                .member("name", n.name)
                .member("totalReceived", n.totalReceived)
                .member("totalTransmitted", n.totalTransmitted);
    }
    snapshot.member("uptime", s.uptime)
        .member("osVersion", s.osVersion)
        .member("hostName", s.hostName)
        .member("localIp", s.localIp)
        .member("processCount", s.processCount);
    snapshot.close();
    return out;
}

} // namespace hubora
