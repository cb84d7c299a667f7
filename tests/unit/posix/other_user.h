#pragma once
// A client in a child process that has given up root for another user of the computer, for the
// tests of what the agent answers other users. Only root can make one.

#include <cstdint>
#include <string>
#include <string_view>

namespace hubora::test {

// The user nobody, who owns no process of ours.
inline constexpr unsigned kOtherUid = 65534;

bool canBecomeAnotherUser();

// Connects to 127.0.0.1:port as `uid`, sends `request` and returns everything the server sent
// until it closed; "(child failed)" when the child could not become that user or connect.
std::string exchangeAs(unsigned uid, std::uint16_t port, std::string_view request);

} // namespace hubora::test
