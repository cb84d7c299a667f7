#pragma once
// The two desktop settings as the agent's status reports them, read from their stores once and
// again only after a change, instead of on every request. The agent's own changes go through
// here and count at once; changes from outside (another program writing the Run value, the flag
// file removed by hand, the autostart entry switched in the desktop's settings) arrive through the
// stores' change notifications. Until both stores are watched, and after a watch is lost, every
// look reads the stores.

#include "platform/data_dir.h"
#include "shell/autostart_store.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace hubora {

class KeptDesktopSettings {
public:
    KeptDesktopSettings(std::unique_ptr<AutostartStore> autostart, const DataDir& dataDir)
        : autostart_(std::move(autostart)), dataDir_(dataDir) {}

    // Starts the stores' watches; false when either could not be set.
    bool watch();

    bool trayHidden() { return current() & kTrayHidden; }
    bool autostart() { return current() & kAutostart; }
    void setTrayHidden(bool hidden);
    void setAutostart(bool on);

private:
    static constexpr std::uint64_t kTrayHidden = 1;
    static constexpr std::uint64_t kAutostart = 2;
    static constexpr int kValueBits = 2;

    std::uint64_t current();
    void changed() { generation_.fetch_add(1, std::memory_order_acq_rel); }
    void onWatch(WatchEvent event);

    std::unique_ptr<AutostartStore> autostart_;
    const DataDir& dataDir_;
    std::atomic<int> watches_{0}; // live watches; the values are kept while both are
    // Counts changes; the kept values carry the count they were read under, so a change that
    // lands while they are being read leaves them stale.
    std::atomic<std::uint64_t> generation_{1};
    std::atomic<std::uint64_t> kept_{0}; // generation << kValueBits | value bits
};

} // namespace hubora
