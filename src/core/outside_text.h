#pragma once
// Text taken from outside (a feed's titles, a calendar's summaries, a service's names) before it
// goes into an answer.

#include <string>

namespace hubora {

// Removes every control character but tab (C0, DEL and C1). None of them shows as anything, and
// one escaped in JSON takes six bytes, so a text made of them would grow an answer six-fold.
void dropControls(std::string& text);

} // namespace hubora
