#include "core/thread_start.h"

#include <atomic>

namespace hubora {
namespace {

std::atomic<unsigned>& injectedFailures() {
    static std::atomic<unsigned> count{0};
    return count;
}

} // namespace

bool thread_start::failureInjected() {
    auto& count = injectedFailures();
    unsigned left = count.load();
    while (left > 0 && !count.compare_exchange_weak(left, left - 1)) {
    }
    return left > 0;
}

void failNextThreadStarts(unsigned count) {
    injectedFailures().store(count);
}

} // namespace hubora
