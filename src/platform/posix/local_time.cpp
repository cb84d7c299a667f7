#include "platform/local_time.h"

namespace hubora {

std::tm toLocalTime(std::time_t instant) {
    std::tm fields{};
    ::localtime_r(&instant, &fields);
    return fields;
}

} // namespace hubora
