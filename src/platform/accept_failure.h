#pragma once
// Accepts that fail as they do when the process has no descriptor left, arranged by tests
// through net::failNextAccepts. Each platform's acceptor asks before every accept.

#include "platform/net.h"

namespace hubora::net {

bool acceptFailureInjected(NativeSocket listener);

} // namespace hubora::net
