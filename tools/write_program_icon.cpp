// Writes the program's icon file for the Windows resources. Built and run on the build machine,
// so the cross build needs no image file checked in.
#include "shell/icon_file.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_program_icon <file.ico>\n");
        return 2;
    }
    const std::string icon = hubora::programIconFile();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(icon.data(), static_cast<std::streamsize>(icon.size()));
    return out.good() ? 0 : 1;
}
