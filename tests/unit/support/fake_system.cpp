#include "support/fake_system.h"

namespace hubora::test {

std::vector<ProcessSample> FakeProcessTable::read() {
    std::lock_guard lock(mutex_);
    if (readings_.empty())
        return {};
    auto reading = readings_.front();
    if (readings_.size() > 1)
        readings_.pop_front();
    return reading;
}

std::uint32_t FakeProcessTable::processorCount() {
    std::lock_guard lock(mutex_);
    return processors_;
}

MemoryStatus FakeProcessTable::memory() {
    std::lock_guard lock(mutex_);
    if (memory_.empty())
        return {};
    const MemoryStatus status = memory_.front();
    if (memory_.size() > 1)
        memory_.pop_front();
    return status;
}

bool FakeProcessTable::terminate(std::uint32_t pid) {
    std::lock_guard lock(mutex_);
    terminated_.push_back(pid);
    return terminateOk_;
}

void FakeProcessTable::setReadings(std::vector<std::vector<ProcessSample>> readings) {
    std::lock_guard lock(mutex_);
    readings_.assign(readings.begin(), readings.end());
    terminated_.clear();
    terminateOk_ = true;
}

void FakeProcessTable::setMemory(std::vector<MemoryStatus> readings) {
    std::lock_guard lock(mutex_);
    memory_.assign(readings.begin(), readings.end());
}

void FakeProcessTable::setProcessors(std::uint32_t count) {
    std::lock_guard lock(mutex_);
    processors_ = count;
}

void FakeProcessTable::setTerminateSucceeds(bool ok) {
    std::lock_guard lock(mutex_);
    terminateOk_ = ok;
}

std::vector<std::uint32_t> FakeProcessTable::terminated() {
    std::lock_guard lock(mutex_);
    return terminated_;
}

std::optional<std::uint32_t> FakeDesktop::idleMilliseconds() {
    std::lock_guard lock(mutex_);
    return foreground_.idle;
}

std::optional<std::uint32_t> FakeDesktop::foregroundProcessId() {
    std::lock_guard lock(mutex_);
    return foreground_.pid;
}

std::optional<std::string> FakeDesktop::processImageName(std::uint32_t) {
    std::lock_guard lock(mutex_);
    return foreground_.image;
}

void FakeDesktop::mediaKey(MediaKey key) {
    constexpr const char* kNames[] = {"PlayPause", "Next",       "Previous", "Stop",
                                      "VolumeUp",  "VolumeDown", "Mute"};
    record(std::string("key ") + kNames[static_cast<int>(key)]);
}

bool FakeDesktop::power(PowerAction action) {
    constexpr const char* kNames[] = {"Lock", "Sleep", "Shutdown", "Restart"};
    record(std::string("power ") + kNames[static_cast<int>(action)]);
    std::lock_guard lock(mutex_);
    return powerOk_;
}

bool FakeDesktop::showFolder(const std::string& folder) {
    record("folder " + folder);
    std::lock_guard lock(mutex_);
    return showFolderOk_;
}

bool FakeDesktop::openTool(SystemTool tool) {
    constexpr const char* kNames[] = {
        "TaskManager",  "FileBrowser", "ControlPanel",   "Calculator",    "Notepad",
        "Paint",        "Terminal",    "RegistryEditor", "DeviceManager", "DiskCleanup",
        "CharacterMap", "Settings",    "ScreenSnip"};
    record(std::string("tool ") + kNames[static_cast<int>(tool)]);
    std::lock_guard lock(mutex_);
    return openToolOk_;
}

std::uint64_t FakeDesktop::recycleBinBytes() {
    std::lock_guard lock(mutex_);
    return recycle_;
}

void FakeDesktop::emptyRecycleBin() {
    record("empty");
    std::lock_guard lock(mutex_);
    recycle_ = 0;
}

std::filesystem::path FakeDesktop::tempFolder() {
    std::lock_guard lock(mutex_);
    return temp_;
}

void FakeDesktop::trimWorkingSets() {
    record("trim");
}

void FakeDesktop::flushDnsCache() {
    record("dns");
}

std::optional<std::filesystem::path> FakeDesktop::wallpaperPath() {
    std::lock_guard lock(mutex_);
    return wallpaper_;
}

void FakeDesktop::setWallpaper(std::optional<std::filesystem::path> path) {
    std::lock_guard lock(mutex_);
    wallpaper_ = std::move(path);
}

void FakeDesktop::setForeground(Foreground foreground) {
    std::lock_guard lock(mutex_);
    foreground_ = std::move(foreground);
}

void FakeDesktop::setTempFolder(std::filesystem::path folder) {
    std::lock_guard lock(mutex_);
    temp_ = std::move(folder);
}

void FakeDesktop::setRecycleBytes(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    recycle_ = bytes;
}

void FakeDesktop::setPowerSucceeds(bool ok) {
    std::lock_guard lock(mutex_);
    powerOk_ = ok;
}

void FakeDesktop::setShowFolderSucceeds(bool ok) {
    std::lock_guard lock(mutex_);
    showFolderOk_ = ok;
}

void FakeDesktop::setOpenToolSucceeds(bool ok) {
    std::lock_guard lock(mutex_);
    openToolOk_ = ok;
}

std::vector<std::string> FakeDesktop::calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeDesktop::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    powerOk_ = showFolderOk_ = openToolOk_ = true;
    recycle_ = 0;
}

void FakeDesktop::record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

} // namespace hubora::test
