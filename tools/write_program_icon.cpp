// Writes the program's icon: the Windows resources' .ico file, or one PNG of the drawing for the
// Linux package's icon theme. Built and run on the build machine, so no image file is checked in.
#include "platform/png_writer.h"
#include "shell/icon_file.h"
#include "shell/program_icon.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool writeBytes(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out.good();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2)
        return writeBytes(argv[1], hubora::programIconFile()) ? 0 : 1;
    const int size = argc == 4 && std::string_view(argv[1]) == "--png" ? std::atoi(argv[2]) : 0;
    if (size <= 0 || size > 1024) {
        std::fprintf(stderr, "usage: write_program_icon <file.ico> | --png <size> <file.png>\n");
        return 2;
    }
    const hubora::IconImage image = hubora::programIconImage(size);
    const std::string png =
        hubora::encodeRgbaPng(static_cast<std::uint32_t>(image.width),
                              static_cast<std::uint32_t>(image.height), image.rgba);
    return !png.empty() && writeBytes(argv[3], png) ? 0 : 1;
}
