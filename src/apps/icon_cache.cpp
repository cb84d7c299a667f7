#include "apps/icon_cache.h"

namespace hubora {

std::optional<std::optional<std::string>> IconCache::cached(const std::string& path) {
    std::lock_guard lock(cacheMutex_);
    const auto found = cache_.find(path);
    if (found == cache_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> IconCache::icon(const std::string& path, const Extractor& extract) {
    if (auto hit = cached(path))
        return std::move(*hit);
    std::lock_guard extraction(extractionMutex_);
    // Another request may have extracted it while this one waited.
    if (auto hit = cached(path))
        return std::move(*hit);
    std::optional<std::string> png = extract(path);
    if (png && png->empty())
        png.reset();
    std::lock_guard lock(cacheMutex_);
    cache_.emplace(path, png);
    return png;
}

} // namespace hubora
