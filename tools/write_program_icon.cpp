// Writes the program's icon: the Windows icon file for the executable's resources, or one PNG
// size of it (the browser extension's icons). Built and run on the build machine, so no image
// file is checked in.
#include "platform/png_writer.h"
#include "shell/icon_file.h"
#include "shell/program_icon.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

int writeAll(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good() && !bytes.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        return writeAll(argv[1], hubora::programIconFile());
    if (argc == 4 && std::string_view(argv[1]) == "--png") {
        const int size = std::atoi(argv[2]);
        if (size < 16 || size > 512)
            return 2;
        const auto image = hubora::programIconImage(size);
        return writeAll(argv[3], hubora::encodeRgbaPng(static_cast<std::uint32_t>(image.width),
                                                       static_cast<std::uint32_t>(image.height),
                                                       image.rgba));
    }
    std::fprintf(stderr, "usage: write_program_icon <file.ico> | --png <size> <file.png>\n");
    return 2;
}
