#pragma once
// The interactive desktop: what the user is doing right now. Where a facility does not exist on
// a platform, the functions answer "nothing" the way a failed call would.

#include <cstdint>
#include <optional>
#include <string>

namespace hubora {

// Milliseconds since the last keyboard or mouse input (wrap-safe 32-bit tick difference);
// nothing when the system cannot tell.
std::optional<std::uint32_t> idleMilliseconds();

// The process owning the foreground window; nothing when no window is in front.
std::optional<std::uint32_t> foregroundProcessId();

// Executable file name (for example chrome.exe) of one process, looked up on its own; nothing
// when the process has ended or cannot be read.
std::optional<std::string> processImageName(std::uint32_t pid);

} // namespace hubora
