#include "platform/accept_failure.h"

#include <mutex>

namespace hubora::net {
namespace {

struct Injected {
    std::mutex mutex;
    NativeSocket listener = kNoSocket;
    unsigned count = 0;
};

Injected& injected() {
    static Injected state;
    return state;
}

} // namespace

bool acceptFailureInjected(NativeSocket listener) {
    Injected& state = injected();
    std::lock_guard lock(state.mutex);
    if (state.count == 0 || state.listener != listener)
        return false;
    --state.count;
    return true;
}

unsigned failNextAccepts(const Socket& listener, unsigned count) {
    Injected& state = injected();
    std::lock_guard lock(state.mutex);
    const unsigned left = state.listener == listener.get() ? state.count : 0;
    state.listener = listener.get();
    state.count = count;
    return left;
}

} // namespace hubora::net
