#include "core/exit_hooks.h"

#include <utility>

namespace hubora {

void ExitHooks::add(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    hooks_.push_back(std::move(hook));
}

void ExitHooks::runAll() {
    std::vector<std::function<void()>> hooks;
    {
        // Never held while a hook runs: a hook may take locks of its own.
        std::lock_guard lock(mutex_);
        hooks.swap(hooks_);
    }
    for (const auto& hook : hooks)
        hook();
}

} // namespace hubora
