#pragma once
// Icons of programs and files, remembered for the life of the process: failures too, since the
// page asks for the same icons on every load. One extraction runs at a time.

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace hubora {

class IconCache {
public:
    // PNG bytes, or nothing for "no icon".
    using Extractor = std::function<std::optional<std::string>(const std::string& path)>;

    // The icon for exactly this path text (other letter case or separators are other keys),
    // extracted with `extract` on the first request.
    std::optional<std::string> icon(const std::string& path, const Extractor& extract);

private:
    std::optional<std::optional<std::string>> cached(const std::string& path);

    std::mutex cacheMutex_;
    std::map<std::string, std::optional<std::string>> cache_;
    // Held by the one request extracting; cacheMutex_ is taken inside it only to store the
    // result, so a request that waited finds it and never extracts the same path again.
    std::mutex extractionMutex_;
};

} // namespace hubora
