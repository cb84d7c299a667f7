#pragma once
// The tray's update: a check that only tells what it found, and an install that runs only when
// the user asks for the build that check offered.

#include "update/update_context.h"
#include "update/update_manifest.h"

#include <mutex>
#include <optional>
#include <string>

namespace hubora {

// A balloon's worth: what the user is told, and what a click on it may do next.
struct TrayUpdateNews {
    enum class Next { Nothing, Install, ShowPage };
    std::string title;
    std::string text;
    Next next = Next::Nothing;
};

class TrayUpdate {
public:
    explicit TrayUpdate(UpdateContext& update) : update_(update) {}

    // Fetches the manifest and remembers a newer build for install(). Blocks: run it on a
    // thread of its own.
    TrayUpdateNews check();
    // Installs the build the last check offered and, when that went ahead, ends the process
    // shortly. Blocks: run it on a thread of its own.
    TrayUpdateNews install();

private:
    UpdateContext& update_;
    std::mutex mutex_;
    std::optional<ManifestCheck> offered_;
};

} // namespace hubora
