#include "gateway/local_clock.h"

#include "platform/local_time.h"

#include <ctime>

namespace hubora {
namespace {

// A conversion that fails leaves fields no real date has (day 0 or -1), which the readers of
// these values reject.
LocalDateTime fromFields(const std::tm& tm) {
    return LocalDateTime{tm.tm_year + std::int64_t{1900}, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min};
}

} // namespace

std::optional<LocalDateTime> systemUtcToLocal(std::int64_t unixSeconds) {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    if (static_cast<std::int64_t>(instant) != unixSeconds)
        return std::nullopt;
    return fromFields(toLocalTime(instant));
}

LocalDateTime systemLocalNow() {
    return fromFields(toLocalTime(std::time(nullptr)));
}

} // namespace hubora
