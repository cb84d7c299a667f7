#include "platform/file_ops.h"

namespace hubora {

std::optional<std::string> writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    std::string error;
    const auto file = NewFile::create(path, NewFile::Mode::Data, error);
    if (!file || !file->write(bytes, error))
        return error;
    return std::nullopt;
}

} // namespace hubora
