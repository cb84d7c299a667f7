#include "platform/local_time.h"

#include <ctime>

namespace hubora {
namespace {

LocalDateTime fromTm(const std::tm &tm) {
    return LocalDateTime{tm.tm_year + std::int64_t{1900}, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min};
}

} // namespace

std::optional<LocalDateTime> localFromUtc(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (static_cast<std::int64_t>(t) != unixSeconds || !localtime_r(&t, &tm))
        return std::nullopt;
    return fromTm(tm);
}

LocalDateTime localNow() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return fromTm(tm);
}

} // namespace hubora
