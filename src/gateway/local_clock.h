#pragma once
// The local calendar as the calendar route sees it: the computer's zone in the agent, a fixed
// one in tests.

#include "gateway/ics_date.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace hubora {

// The computer's local reading of a UTC instant; nothing when the system cannot represent it.
std::optional<LocalDateTime> systemUtcToLocal(std::int64_t unixSeconds);
LocalDateTime systemLocalNow();

struct LocalClock {
    std::function<LocalDateTime()> now = systemLocalNow;
    UtcToLocal toLocal = systemUtcToLocal;
};

} // namespace hubora
