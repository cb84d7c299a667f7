#pragma once
// A process table and a desktop that touch nothing: the table is whatever a test sets, kills
// are recorded, and the desktop records keys, power calls, folders and clean-up steps and
// shows the foreground a test sets.

#include "platform/desktop.h"
#include "platform/process_table.h"

#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace hubora::test {

class FakeProcessTable final : public ProcessTable {
public:
    std::vector<ProcessSample> read() override;
    std::uint32_t processorCount() override;
    MemoryStatus memory() override;
    bool terminate(std::uint32_t pid) override;
    std::uint32_t selfId() override { return kSelfId; }

    static constexpr std::uint32_t kSelfId = 4242;

    // Readings handed out in turn; the last one stays.
    void setReadings(std::vector<std::vector<ProcessSample>> readings);
    void setMemory(std::vector<MemoryStatus> readings);
    void setProcessors(std::uint32_t count);
    void setTerminateSucceeds(bool ok);
    std::vector<std::uint32_t> terminated();

private:
    std::mutex mutex_;
    std::deque<std::vector<ProcessSample>> readings_;
    std::deque<MemoryStatus> memory_;
    std::uint32_t processors_ = 1;
    bool terminateOk_ = true;
    std::vector<std::uint32_t> terminated_;
};

class FakeDesktop final : public Desktop {
public:
    // What the usage tracker sees; by default an active user with chrome.exe in front.
    struct Foreground {
        std::optional<std::uint32_t> idle = 0;
        std::optional<std::uint32_t> pid = 1234;
        std::optional<std::string> image = "chrome.exe";
    };

    std::optional<std::uint32_t> idleMilliseconds() override;
    std::optional<std::uint32_t> foregroundProcessId() override;
    bool hasForeground() const override { return true; }
    std::optional<std::string> processImageName(std::uint32_t pid) override;
    void mediaKey(MediaKey key) override;
    bool power(PowerAction action) override;
    bool showFolder(const std::string& folder) override;
    bool openTool(SystemTool tool) override;
    std::uint64_t recycleBinBytes() override;
    void emptyRecycleBin() override;
    std::filesystem::path tempFolder() override;
    void trimWorkingSets() override;
    void flushDnsCache() override;
    std::optional<std::filesystem::path> wallpaperPath() override;

    void setForeground(Foreground foreground);
    void setTempFolder(std::filesystem::path folder);
    void setWallpaper(std::optional<std::filesystem::path> path);
    void setRecycleBytes(std::uint64_t bytes);
    void setPowerSucceeds(bool ok);
    void setShowFolderSucceeds(bool ok);
    void setOpenToolSucceeds(bool ok);
    // Everything asked of the desktop in order: "key PlayPause", "power Shutdown",
    // "folder C:\\Users", "tool Terminal", "empty", "trim", "dns".
    std::vector<std::string> calls();
    void clear();

private:
    void record(std::string call);

    std::mutex mutex_;
    Foreground foreground_;
    std::filesystem::path temp_;
    std::optional<std::filesystem::path> wallpaper_;
    std::uint64_t recycle_ = 0;
    bool powerOk_ = true;
    bool showFolderOk_ = true;
    bool openToolOk_ = true;
    std::vector<std::string> calls_;
};

} // namespace hubora::test
