#include "agent/first_start.h"

#include "core/page_address.h"
#include "core/thread_start.h"
#include "platform/files.h"

#include <thread>

namespace hubora {
namespace {

bool flagExists(const DataDir& dataDir, std::string_view name) {
    std::error_code ec;
    return std::filesystem::exists(dataDir.file(name), ec);
}

} // namespace

void runFirstStartActions(const DataDir& dataDir, std::uint16_t port,
                          const FirstStartActions& actions) {
    if (!flagExists(dataDir, kAutostartInitFile)) {
        actions.enableAutostart();
        writeFile(dataDir.file(kAutostartInitFile), "1");
    }
    if (!flagExists(dataDir, kFirstRunDoneFile)) {
        // A flag that cannot be written means the page opens again next time, nothing worse.
        if (actions.openPageSoon(pageAddress(port)))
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
