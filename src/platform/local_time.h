#pragma once
// Local calendar time; the platforms differ in how the time zone is reached.

#include <ctime>

namespace hubora {

// The local calendar fields of an instant.
std::tm toLocalTime(std::time_t instant);

} // namespace hubora
