#pragma once
// Being told when a stored setting may have changed, so a value read from it can be kept instead
// of read again on every use. Each watch sleeps in the system on a thread of its own until
// something happens.

#include <filesystem>
#include <functional>

namespace hubora {

enum class WatchEvent {
    Changed, // the watched thing may have changed; spurious calls are allowed
    Lost,    // the watch has ended (its folder or key removed, say) and stays silent from now on
};
using WatchHandler = std::function<void(WatchEvent)>;

// Calls `handler` with Changed after `file` may have been created, written, replaced or removed,
// and once with Lost when the watch ends. False, and no call ever, when no watch could be set.
bool watchFile(const std::filesystem::path& file, WatchHandler handler);

} // namespace hubora
