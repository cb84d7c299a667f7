#pragma once
// One agent per user session. The first start claims the session for the life of its process;
// a later start (the Start-menu shortcut, the installer, sign-in) hands over to the agent that
// holds it and ends, instead of running a second listener beside the first.

namespace hubora {

// True when no other agent of this user runs in this session; the claim lasts until the
// process ends.
bool claimAgentSession();

// Asks the agent that holds the session to open its page, waiting a few seconds for one that is
// still starting. Does nothing when none answers.
void handOverToRunningAgent();

} // namespace hubora
