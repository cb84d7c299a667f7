#include "core/data_dir.h"

#include "core/paths.h"
#include "platform/env.h"
#include "platform/file_ops.h"

namespace hubora {

DataDir DataDir::fromEnvironment() {
    auto base = getEnv("LOCALAPPDATA");
    if (!base || base->empty())
        base = defaultLocalDataBase();
    return DataDir(pathFromUtf8(base && !base->empty() ? *base : ".") / "Hubora");
}

std::filesystem::path DataDir::path() const {
    createPrivateFolder(dir_);
    return dir_;
}

std::filesystem::path DataDir::file(std::string_view name) const {
    return path() / pathFromUtf8(name);
}

} // namespace hubora
