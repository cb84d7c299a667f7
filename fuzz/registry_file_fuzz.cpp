// The registry stand-in loading an arbitrary registry.json: every key and value it reports must
// be readable, and a write must leave a file it reads back.
#include "platform/json_file_registry.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path registryFile() {
    static const auto dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("hubora-registry-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir / "registry.json";
}

// Walks the keys below `path` a few levels deep.
void walk(hubora::JsonFileRegistry& registry, hubora::Hive hive, const std::string& path,
          int depth) {
    for (const auto& value : registry.values(hive, path))
        if (!registry.readValue(hive, path, value.first))
            __builtin_trap();
    if (depth == 0)
        return;
    for (const auto& sub : registry.subkeys(hive, path)) {
        const std::string child = path.empty() ? sub : path + "\\" + sub;
        if (!registry.keyExists(hive, child))
            __builtin_trap();
        walk(registry, hive, child, depth - 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hubora;
    const auto file = registryFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    JsonFileRegistry registry([file] { return file; });
    for (const Hive hive : {Hive::CurrentUser, Hive::LocalMachine})
        walk(registry, hive, "", 4);
    RegistryValue value;
    value.text = "fuzz";
    if (!registry.writeValue(Hive::CurrentUser, "Software\\Fuzz", "v", value))
        return 0;
    JsonFileRegistry reread([file] { return file; });
    const auto back = reread.readValue(Hive::CurrentUser, "Software\\Fuzz", "v");
    if (!back || back->text != "fuzz")
        __builtin_trap();
    return 0;
}
