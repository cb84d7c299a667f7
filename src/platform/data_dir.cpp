#include "platform/data_dir.h"

#include "core/paths.h"
#include "platform/file_ops.h"

namespace hubora {

std::filesystem::path DataDir::path() const {
    createPrivateFolder(dir_);
    return dir_;
}

std::filesystem::path DataDir::file(std::string_view name) const {
    return path() / pathFromUtf8(name);
}

} // namespace hubora
