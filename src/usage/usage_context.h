#pragma once
// What the usage route reports from.

#include "usage/usage_store.h"

namespace hubora {

struct UsageContext {
    UsageStore& store;
};

} // namespace hubora
