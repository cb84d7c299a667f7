#pragma once
// What the platform's entry point (main, wWinMain) runs. The program that links the platform in
// defines it (agent/main.cpp), so the entry point needs nothing above the platform.

#include <cstdint>
#include <functional>

namespace hubora {

// Runs the agent: shared state, background threads, the listener, then the main thread's event
// loop. Returns the exit code once the loop ends; `onListening` learns the bound port.
int runAgent(const std::function<void(std::uint16_t port)>& onListening = {});

} // namespace hubora
