#include "apps/icon_cache.h"

namespace hubora {

std::size_t IconCache::sizeOf(const Entry& entry) {
    // The path is kept twice: in the entry and as the index's key.
    return 2 * entry.path.size() + (entry.png ? entry.png->size() : 0);
}

std::optional<std::optional<std::string>> IconCache::cached(const std::string& path) {
    std::lock_guard lock(cacheMutex_);
    const auto found = index_.find(path);
    if (found == index_.end())
        return std::nullopt;
    order_.splice(order_.begin(), order_, found->second);
    return found->second->png;
}

void IconCache::store(const std::string& path, const std::optional<std::string>& png) {
    Entry entry{path, png};
    const std::size_t size = sizeOf(entry);
    // One icon bigger than the whole cache is served but not kept.
    if (size > bounds_.bytes || bounds_.entries == 0)
        return;
    std::lock_guard lock(cacheMutex_);
    while (!order_.empty() && (order_.size() >= bounds_.entries || bytes_ + size > bounds_.bytes)) {
        bytes_ -= sizeOf(order_.back());
        index_.erase(order_.back().path);
        order_.pop_back();
    }
    order_.push_front(std::move(entry));
    index_.emplace(path, order_.begin());
    bytes_ += size;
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
    store(path, png);
    return png;
}

std::size_t IconCache::entries() const {
    std::lock_guard lock(cacheMutex_);
    return order_.size();
}

std::size_t IconCache::bytes() const {
    std::lock_guard lock(cacheMutex_);
    return bytes_;
}

} // namespace hubora
