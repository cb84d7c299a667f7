// One catalog build over a typical machine: 300 uninstall entries in the three keys (most found
// through their icon, some through their install folder, some filtered) and 120 Start-menu
// shortcuts, many naming the same programs; plus the icon PNG encoding of a 256 x 256 icon.
#include "apps/app_catalog.h"
#include "core/paths.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/json_file_registry.h"
#include "platform/png_writer.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace hubora {
namespace {

constexpr int kUninstallEntries = 300;
constexpr int kShortcuts = 120;

// A link holding only a Unicode relative path, as the smallest installers write them.
std::string shortcutTo(const std::string& target) {
    std::string out("\x4C\0\0\0", 4);
    out += std::string("\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
    out += std::string("\x88\0\0\0", 4);
    out.resize(0x4C, '\0');
    const std::u16string units = utf8ToUtf16(target);
    out += static_cast<char>(units.size() & 0xFF);
    out += static_cast<char>(units.size() >> 8);
    for (const char16_t u : units) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>(u >> 8);
    }
    return out;
}

// Start menus only under the machine's AppData; shortcut text read as Latin-1.
class MachineSources final : public ProgramSources {
public:
    explicit MachineSources(const std::filesystem::path& appData) : appData_(pathToText(appData)) {}
    std::optional<std::string> folderVariable(std::string_view name) override {
        return name == "APPDATA" ? std::optional(appData_) : std::nullopt;
    }
    std::string decodeAnsi(std::string_view bytes) override { return latin1ToUtf8(bytes); }
    std::optional<std::string> associatedIconPng(std::string_view) override { return std::nullopt; }
    // The Windows-shaped catalog only: no desktop entries.
    FreedesktopPlaces freedesktopPlaces() override { return {}; }

private:
    std::string appData_;
};

class Machine {
public:
    Machine()
        : root_(std::filesystem::temp_directory_path() /
                ("hubora-bench-" + std::to_string(std::random_device{}()))),
          registry_([this] { return root_ / "registry.json"; }) {
        const char* keys[] = {
            "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall",
            "SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall"};
        for (int i = 0; i < kUninstallEntries; ++i) {
            const std::string name = "Program " + std::to_string(i);
            const auto folder = root_ / "Programs" / ("P" + std::to_string(i));
            std::filesystem::create_directories(folder);
            writeFile(folder / "unins000.exe", "MZ");
            writeFile(folder / ("program" + std::to_string(i) + ".exe"), "MZ");
            const Hive hive = i % 5 == 0 ? Hive::CurrentUser : Hive::LocalMachine;
            const std::string key = std::string(keys[i % 2]) + "\\{" + std::to_string(i) + "}";
            registry_.createKey(hive, key);
            registry_.writeValue(
                hive, key, "DisplayName",
                RegistryValue::string(i % 17 == 0 ? "Update for KB" + name : name));
            if (i % 3 == 0)
                registry_.writeValue(hive, key, "InstallLocation",
                                     RegistryValue::string(pathToText(folder)));
            else
                registry_.writeValue(
                    hive, key, "DisplayIcon",
                    RegistryValue::string(
                        pathToText(folder / ("program" + std::to_string(i) + ".exe")) + ",0"));
        }
        for (int i = 0; i < kShortcuts; ++i) {
            const auto folder = startMenu() / ("Vendor " + std::to_string(i % 12));
            std::filesystem::create_directories(folder);
            const std::string target =
                pathToText(root_ / "Programs" / ("P" + std::to_string(i * 2)) /
                           ("program" + std::to_string(i * 2) + ".exe"));
            writeFile(folder / ("Shortcut " + std::to_string(i) + ".lnk"), shortcutTo(target));
        }
    }
    ~Machine() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    std::vector<AppEntry> build() {
        MachineSources sources(root_ / "AppData");
        return buildCatalog(registry_, sources);
    }

private:
    std::filesystem::path startMenu() const {
        return root_ / "AppData" / "Microsoft" / "Windows" / "Start Menu" / "Programs";
    }

    std::filesystem::path root_;
    JsonFileRegistry registry_;
};

void BM_CatalogBuild(benchmark::State& state) {
    Machine machine;
    std::size_t entries = 0;
    for (auto _ : state) {
        const std::string json = catalogJson(machine.build());
        entries = json.size();
        benchmark::DoNotOptimize(json);
    }
    state.counters["json_bytes"] = static_cast<double>(entries);
}
BENCHMARK(BM_CatalogBuild)->Unit(benchmark::kMillisecond);

// The tidying step alone over 2,000 entries: Korean and English names, a third of them repeats
// of another entry's path or name in other letter case.
void BM_CatalogTidy2000(benchmark::State& state) {
    std::vector<AppEntry> raw;
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        const int id = i % 3 == 0 ? static_cast<int>(random() % 2000) : i;
        const std::string name = (id % 2 ? "프로그램 " : "Program ") + std::to_string(id);
        std::string path = "C:\\Program Files\\Vendor " + std::to_string(id % 40) + "\\app" +
                           std::to_string(id) + ".exe";
        if (i % 3 == 0)
            path.replace(0, 16, "C:\\PROGRAM FILES");
        raw.push_back({i % 50 == 0 ? " " : name, path});
    }
    for (auto _ : state) {
        std::vector<AppEntry> entries = raw;
        tidyCatalog(entries);
        benchmark::DoNotOptimize(entries);
    }
}
BENCHMARK(BM_CatalogTidy2000)->Unit(benchmark::kMicrosecond);

void BM_IconPngEncode256(benchmark::State& state) {
    std::vector<std::uint8_t> rgba(256 * 256 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 10));
    for (auto _ : state)
        benchmark::DoNotOptimize(encodeRgbaPng(256, 256, rgba));
}
BENCHMARK(BM_IconPngEncode256)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace hubora
