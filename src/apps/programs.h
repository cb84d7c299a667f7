#pragma once
// The program routes' own state: the catalog answer and the icons they keep.

#include "apps/catalog_cache.h"
#include "apps/icon_cache.h"

namespace hubora {

struct Programs {
    CatalogCache catalog{};
    IconCache icons{};
};

} // namespace hubora
