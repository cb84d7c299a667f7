#include "platform/own_process.h"

#include "platform/env.h"

#include <cstdlib>

namespace hubora {
namespace {

class SystemOwnProcess final : public OwnProcess {
public:
    std::optional<std::string> executablePath() override { return hubora::executablePath(); }
    std::uint32_t processId() override { return ownProcessId(); }
    void end() override { std::_Exit(0); }
};

} // namespace

std::unique_ptr<OwnProcess> createSystemOwnProcess() {
    return std::make_unique<SystemOwnProcess>();
}

} // namespace hubora
