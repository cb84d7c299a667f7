#pragma once
// How a second start finds the running agent: the tray's window class, and the message it
// posts there instead of starting a second agent.

namespace hubora {

inline constexpr wchar_t kAgentWindowClass[] = L"HuboraAgentTray";
inline constexpr wchar_t kSecondStartMessage[] = L"HuboraAgent.SecondStart";

} // namespace hubora
