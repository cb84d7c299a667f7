#include "agent/first_start.h"

#include "core/page_address.h"
#include "core/thread_start.h"
#include "platform/agent_log.h"
#include "platform/files.h"

#include <thread>

namespace hubora {
namespace {

bool flagExists(const DataDir& dataDir, std::string_view name) {
    std::error_code ec;
    return std::filesystem::exists(dataDir.file(name), ec);
}

} // namespace

void runFirstStartActions(const DataDir& dataDir, std::optional<std::uint16_t> port,
                          const FirstStartActions& actions) {
    if (!flagExists(dataDir, kAutostartInitFile)) {
        logInfo("first start", "turning autostart on");
        actions.enableAutostart();
        writeFile(dataDir.file(kAutostartInitFile), "1");
    }
    if (!flagExists(dataDir, kFirstRunDoneFile)) {
        if (!port) {
            logInfo("first start", "no port to show the start page on; next start tries again");
            return;
        }
        // A flag that cannot be written means the page opens again next time, nothing worse.
        const bool opening = actions.openPageSoon(pageAddress(*port));
        logInfo("first start", opening
                                   ? "opening the start page"
                                   : "no thread to open the start page; next start tries again");
        if (opening)
            writeFile(dataDir.file(kFirstRunDoneFile), "1");
    }
}

bool openPageAfter(ProcessLauncher& launcher, std::string address,
                   std::chrono::milliseconds pause) {
    return tryStartThread([&launcher, address = std::move(address), pause] {
        std::this_thread::sleep_for(pause);
        launcher.openWithDefaultHandler(address);
    });
}

} // namespace hubora
