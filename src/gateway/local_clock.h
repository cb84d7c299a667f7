#pragma once
// The local calendar as the calendar route sees it: the platform's zone in the agent, a fixed
// one in tests.

#include "gateway/ics_date.h"
#include "platform/local_time.h"

#include <functional>

namespace hubora {

struct LocalClock {
    std::function<LocalDateTime()> now = localNow;
    UtcToLocal toLocal = localFromUtc;
};

} // namespace hubora
