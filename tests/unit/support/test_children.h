#pragma once
// Copies of the test child program under names of a test's choosing, started for real, so that
// listing and ending processes can be tried on processes that belong to the test alone.

#include "platform/process_table.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hubora::test {

struct TestChild {
    std::uint32_t pid = 0;
    std::string name; // as the process table reports it
};

// The platform's real process table, for the whole run.
ProcessTable& systemProcessTable();

// A name no other process has: the stem of a test's children.
std::string uniqueChildStem();

// Starts a copy named `stem` + `suffix` holding `mebibytes`, and waits until the process table
// shows it resident with at least that much; nothing when it cannot.
std::optional<TestChild> startTestChild(const std::string& stem, std::string_view suffix,
                                        unsigned mebibytes);

// Whether the process table lists the id now.
bool isListed(std::uint32_t pid);

// Waits (up to a few seconds) until the id has left the table.
bool waitUntilGone(std::uint32_t pid);

// Ends one of the test's own children if it is still there.
void endTestChild(const std::optional<TestChild>& child);

} // namespace hubora::test
