#include "support/fake_program_sources.h"

#include "core/text.h"

#include <thread>

namespace hubora::test {

std::optional<std::string> FakeProgramSources::folderVariable(std::string_view name) {
    std::lock_guard lock(mutex_);
    const auto it = variables_.find(name);
    return it == variables_.end() ? std::nullopt : std::optional(it->second);
}

std::string FakeProgramSources::decodeAnsi(std::string_view bytes) {
    return latin1ToUtf8(bytes);
}

std::optional<std::string> FakeProgramSources::associatedIconPng(std::string_view path) {
    ++extractions_;
    std::this_thread::sleep_for(extractionTime_);
    if (!path.ends_with(".exe"))
        return std::nullopt;
    return "PNG:" + std::string(path);
}

FreedesktopPlaces FakeProgramSources::freedesktopPlaces() {
    std::lock_guard lock(mutex_);
    return places_;
}

void FakeProgramSources::setFreedesktopPlaces(FreedesktopPlaces places) {
    std::lock_guard lock(mutex_);
    places_ = std::move(places);
}

void FakeProgramSources::setFolderVariable(std::string name, std::string value) {
    std::lock_guard lock(mutex_);
    variables_[std::move(name)] = std::move(value);
}

} // namespace hubora::test
