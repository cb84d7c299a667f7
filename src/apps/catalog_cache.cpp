#include "apps/catalog_cache.h"

namespace hubora {

std::string CatalogCache::body(const std::function<std::string()>& build) {
    std::lock_guard lock(mutex_);
    if (!body_.empty() && now_() - builtAt_ <= kFreshFor)
        return body_;
    body_ = build();
    builtAt_ = now_();
    return body_;
}

} // namespace hubora
