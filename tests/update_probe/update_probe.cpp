// A stand-in agent for the replacement tests under Wine. Started with
// "install <build> <sha256> <healthy seconds>" it installs that file as its own update (served by
// an in-memory client) and ends, as the agent does after its update route. Started with no
// arguments, as the replacement script starts a build, it writes what it is into started.txt
// beside itself ("new" when its file ends with kNewBuild, "exits" when it ends with
// kExitsAtOnce, else "old") and runs as the agent itself; a build that exits at once stands for
// one that cannot start on the user's system.
#include "core/paths.h"
#include "platform/entry_point.h"
#include "platform/file_ops.h"
#include "platform/own_process.h"
#include "platform/process_launcher.h"
#include "platform/win32/wide.h"
#include "support/fake_http_client.h"
#include "update/installer.h"

#include <filesystem>
#include <string>

namespace {

constexpr std::string_view kNewBuild = "new build";
constexpr std::string_view kExitsAtOnce = "exits at once";

std::string_view kindOf(std::string_view build) {
    if (build.ends_with(kNewBuild))
        return "new";
    if (build.ends_with(kExitsAtOnce))
        return "exits";
    return "old";
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    using namespace hubora;
    const auto process = createSystemOwnProcess();
    const auto self = process->executablePath();
    if (!self)
        return 2;
    const std::filesystem::path folder = pathFromUtf8(*self).parent_path();
    if (argc == 5 && std::wstring_view(argv[1]) == L"install") {
        const auto build = readWholeFile(pathFromUtf8(fromWide(argv[2])));
        if (!build)
            return 3;
        constexpr const char* kUrl = "https://updates.example/hubora-agent.exe";
        test::FakeHttpClient http;
        http.on(kUrl, test::FakeResponse::ok(*build));
        const auto launcher = createSystemLauncher();
        UpdateSetup setup;
        setup.scriptLimits.healthySeconds = std::stoi(argv[4]);
        const std::string sha = fromWide(argv[3]);
        const auto failure =
            installUpdate({http, *launcher, *process, setup}, {kUrl, sha, "0.1.2"});
        writeNewFile(folder / "install-result.txt", failure.value_or("ok"));
        return failure ? 1 : 0;
    }
    const std::string_view kind = kindOf(readWholeFile(pathFromUtf8(*self)).value_or(""));
    const auto marks = readWholeFile(folder / "started.txt").value_or("");
    writeNewFile(folder / "started.txt", marks + std::string(kind) + "\n");
    if (kind == "exits")
        return 3;
    return runAgent();
}
