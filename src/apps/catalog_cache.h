#pragma once
// The last catalog answer, kept for a minute: a build walks three registry trees and two folder
// trees, while the page asks for the list on every load.

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace hubora {

class CatalogCache {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kFreshFor{60};

    explicit CatalogCache(Clock now = std::chrono::steady_clock::now) : now_(std::move(now)) {}

    // The cached body while it is at most a minute old (exactly a minute still counts),
    // otherwise a new one from `build`. Requests meanwhile wait for that build and share it.
    std::string body(const std::function<std::string()>& build);

private:
    Clock now_;
    std::mutex mutex_;
    std::string body_;
    std::chrono::steady_clock::time_point builtAt_{};
};

} // namespace hubora
