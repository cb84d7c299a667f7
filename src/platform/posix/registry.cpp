#include "platform/json_file_registry.h"

namespace hubora {

std::unique_ptr<Registry> createSystemRegistry(std::function<std::filesystem::path()> standInFile) {
    return std::make_unique<JsonFileRegistry>(std::move(standInFile));
}

} // namespace hubora
