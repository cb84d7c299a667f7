#pragma once
// The running agent's own process as the updater sees it: where its executable lies, and ending
// it once a replacement is on its way.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace hubora {

class OwnProcess {
public:
    virtual ~OwnProcess() = default;

    // Full path of the running executable, as the system reports it.
    virtual std::optional<std::string> executablePath() = 0;
    // The process's id, which a replacement script waits on.
    virtual std::uint32_t processId() = 0;
    // Ends the process at once with exit code 0; the caller has run the exit hooks by then.
    virtual void end() = 0;
};

std::unique_ptr<OwnProcess> createSystemOwnProcess();

} // namespace hubora
