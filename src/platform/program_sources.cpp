#include "platform/program_sources.h"

#include "platform/code_page.h"
#include "platform/env.h"
#include "platform/icon_extractor.h"

namespace hubora {
namespace {

class SystemProgramSources final : public ProgramSources {
public:
    std::optional<std::string> folderVariable(std::string_view name) override {
        return hubora::folderVariable(name);
    }
    std::string decodeAnsi(std::string_view bytes) override { return ansiCodePageToUtf8(bytes); }
    std::optional<std::string> associatedIconPng(std::string_view path) override {
        return extractAssociatedIconPng(path);
    }
    FreedesktopPlaces freedesktopPlaces() override { return readFreedesktopPlaces(); }
};

} // namespace

std::unique_ptr<ProgramSources> createSystemProgramSources() {
    return std::make_unique<SystemProgramSources>();
}

} // namespace hubora
