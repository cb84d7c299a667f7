#pragma once
// Icons of programs and files, remembered because the page asks for the same icons on every
// load: failures too. One extraction runs at a time. The cache is bounded in entries and bytes
// (paths and icons, misses included): past either bound the icon used longest ago goes, so any
// number of different spellings of a path cannot grow memory, while the page's own icons, asked
// for again and again, stay.

#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace hubora {

struct IconCacheBounds {
    std::size_t entries = 1024;
    std::size_t bytes = 8 * 1024 * 1024;
};

class IconCache {
public:
    // PNG bytes, or nothing for "no icon".
    using Extractor = std::function<std::optional<std::string>(const std::string& path)>;

    explicit IconCache(IconCacheBounds bounds = {}) : bounds_(bounds) {}

    // The icon for exactly this path text (other letter case or separators are other keys),
    // extracted with `extract` on the first request.
    std::optional<std::string> icon(const std::string& path, const Extractor& extract);

    std::size_t entries() const;
    // Path and icon bytes of all entries.
    std::size_t bytes() const;

private:
    struct Entry {
        std::string path;
        std::optional<std::string> png;
    };
    using Order = std::list<Entry>; // used most recently first

    static std::size_t sizeOf(const Entry& entry);
    std::optional<std::optional<std::string>> cached(const std::string& path);
    void store(const std::string& path, const std::optional<std::string>& png);

    const IconCacheBounds bounds_;
    mutable std::mutex cacheMutex_;
    Order order_;
    std::unordered_map<std::string, Order::iterator> index_;
    std::size_t bytes_ = 0;
    // Held by the one request extracting; cacheMutex_ is taken inside it only to store the
    // result, so a request that waited finds it and never extracts the same path again.
    std::mutex extractionMutex_;
};

} // namespace hubora
