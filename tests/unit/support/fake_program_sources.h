#pragma once
// Folder variables as a test sets them, Latin-1 for the ANSI code page, and an icon
// "PNG:<path>" for every .exe, each extraction counted and taking as long as a test asks, and
// no freedesktop.org desktop unless a test gives one.

#include "platform/program_sources.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>

namespace hubora::test {

class FakeProgramSources final : public ProgramSources {
public:
    std::optional<std::string> folderVariable(std::string_view name) override;
    std::string decodeAnsi(std::string_view bytes) override;
    std::optional<std::string> associatedIconPng(std::string_view path) override;
    FreedesktopPlaces freedesktopPlaces() override;

    void setFolderVariable(std::string name, std::string value);
    void setFreedesktopPlaces(FreedesktopPlaces places);
    void setExtractionTime(std::chrono::milliseconds time) { extractionTime_ = time; }
    int extractions() const { return extractions_.load(); }

private:
    std::mutex mutex_;
    std::map<std::string, std::string, std::less<>> variables_;
    FreedesktopPlaces places_;
    std::chrono::milliseconds extractionTime_{0};
    std::atomic<int> extractions_{0};
};

} // namespace hubora::test
