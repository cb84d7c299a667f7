#include "support/fake_system.h"

#include <cstdio>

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

void FakeDesktop::tapKey(std::uint8_t virtualKey) {
    char text[16];
    std::snprintf(text, sizeof text, "key %02x", virtualKey);
    record(text);
}

bool FakeDesktop::lockWorkstation() {
    record("lock");
    std::lock_guard lock(mutex_);
    return powerOk_;
}

bool FakeDesktop::suspend() {
    record("sleep");
    std::lock_guard lock(mutex_);
    return powerOk_;
}

bool FakeDesktop::startShutdownTool(const std::vector<std::string>& args) {
    std::string call = "shutdown";
    for (const auto& a : args)
        call += " " + a;
    record(call);
    std::lock_guard lock(mutex_);
    return powerOk_;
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

std::vector<std::string> FakeDesktop::calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FakeDesktop::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    powerOk_ = true;
    recycle_ = 0;
}

void FakeDesktop::record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

} // namespace hubora::test
