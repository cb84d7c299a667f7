// A stand-in agent for the replacement test under Wine. Started with "install <build> <sha256>"
// it installs that file as its own update (served by an in-memory client) and ends, as the
// agent does; started with no arguments, as the replacement script starts the new build, it
// leaves a mark beside itself.
#include "core/paths.h"
#include "platform/file_ops.h"
#include "platform/own_process.h"
#include "platform/process_launcher.h"
#include "platform/win32/wide.h"
#include "support/fake_http_client.h"
#include "update/installer.h"

#include <filesystem>

int wmain(int argc, wchar_t** argv) {
    using namespace hubora;
    const auto process = createSystemOwnProcess();
    const auto self = process->executablePath();
    if (!self)
        return 2;
    const std::filesystem::path folder = pathFromUtf8(*self).parent_path();
    if (argc == 4 && std::wstring_view(argv[1]) == L"install") {
        const auto build = readWholeFile(pathFromUtf8(fromWide(argv[2])));
        if (!build)
            return 3;
        constexpr const char* kUrl = "https://updates.example/hubora-agent.exe";
        test::FakeHttpClient http;
        http.on(kUrl, test::FakeResponse::ok(*build));
        const auto launcher = createSystemLauncher();
        const UpdateSetup setup;
        const auto failure =
            installUpdate({http, *launcher, *process, setup}, kUrl, fromWide(argv[3]));
        writeNewFile(folder / "install-result.txt", failure.value_or("ok"));
        return failure ? 1 : 0;
    }
    const auto marks = readWholeFile(folder / "started.txt").value_or("");
    writeNewFile(folder / "started.txt", marks + "started\n");
    return 0;
}
