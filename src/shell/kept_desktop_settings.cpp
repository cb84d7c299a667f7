#include "shell/kept_desktop_settings.h"

#include "shell/desktop_settings.h"

namespace hubora {

bool KeptDesktopSettings::watch() {
    const auto handler = [this](WatchEvent event) { onWatch(event); };
    const bool flag = watchFile(dataDir_.file(kTrayHiddenFile), handler);
    const bool run = autostart_->watch(handler);
    watches_.fetch_add(int{flag} + int{run});
    changed(); // nothing read before the watches began is kept
    return flag && run;
}

void KeptDesktopSettings::onWatch(WatchEvent event) {
    if (event == WatchEvent::Lost)
        watches_.fetch_sub(1);
    changed();
}

std::uint64_t KeptDesktopSettings::current() {
    // The generation is read first: a change from here on moves it past what is kept below.
    const std::uint64_t generation = generation_.load(std::memory_order_acquire);
    const std::uint64_t kept = kept_.load(std::memory_order_acquire);
    if (watches_.load(std::memory_order_acquire) == 2 && kept >> kValueBits == generation)
        return kept;
    const std::uint64_t values =
        (isTrayHidden(dataDir_) ? kTrayHidden : 0) | (autostart_->enabled() ? kAutostart : 0);
    kept_.store(generation << kValueBits | values, std::memory_order_release);
    return values;
}

void KeptDesktopSettings::setTrayHidden(bool hidden) {
    hubora::setTrayHidden(dataDir_, hidden);
    changed();
}

void KeptDesktopSettings::setAutostart(bool on) {
    autostart_->set(on);
    changed();
}

} // namespace hubora
