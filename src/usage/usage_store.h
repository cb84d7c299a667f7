#pragma once
// Foreground seconds per local day and application, shared by the tracker and the report. One
// mutex guards everything, including the first load and every save.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hubora {

using AppSeconds = std::unordered_map<std::string, std::uint64_t>;
using UsageTable = std::unordered_map<std::string, AppSeconds>;

// Seconds only ever grow; at the top of the range they stay there instead of wrapping round to a
// small number (a hand-edited file may start anywhere).
inline std::uint64_t addSeconds(std::uint64_t a, std::uint64_t b) {
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

// The file form: {"day":{"app":seconds,...},...}, compact. Nothing when the text is not exactly
// that shape with non-negative 64-bit integers.
std::optional<UsageTable> parseUsageTable(std::string_view text);
std::string renderUsageTable(const UsageTable& table);

class UsageStore {
public:
    static constexpr std::uint64_t kSampleSeconds = 5;
    static constexpr std::uint64_t kSamplesPerSave = 12;
    static constexpr std::size_t kDaysKept = 30;

    // `file` names usage.json; it is asked on every load and save so the folder is re-created.
    explicit UsageStore(std::function<std::filesystem::path()> file) : file_(std::move(file)) {}

    // Counts one sample for the application on that day; every 12th sample saves.
    void addSample(const std::string& day, const std::string& app);
    // Runs `read` on the table while holding the lock.
    void read(const std::function<void(const UsageTable&)>& read);
    // Saves now if the table was ever loaded (before an orderly exit); an untouched store never
    // overwrites the file.
    void saveIfLoaded();

private:
    void loadOnce();
    void save();

    std::function<std::filesystem::path()> file_;
    std::mutex mutex_;
    bool loaded_ = false;
    UsageTable table_;
    std::uint64_t samples_ = 0;
};

} // namespace hubora
