#pragma once
// Writing an answer on its connection: the head, then the body, then the close. A failed write
// is ignored.

#include "platform/net.h"
#include "server/answer.h"

#include <string>
#include <string_view>

namespace hubora {

// The answer's head, up to and including its empty line. `echoOrigin` is what an answer that
// echoes the origin names: the request's origin as sent, or "*".
std::string answerHead(const Answer& answer, std::string_view echoOrigin);

// Whether the request can have left bytes on the connection that nobody read. Such bytes would
// make the close a reset that can destroy the answer in flight, so the close drains them first;
// only where they may be is the connection asked.
enum class Unread { None, Possible };

// Writes the whole answer and closes the connection. It does not run the after-action.
void writeAnswer(net::Socket& socket, const Answer& answer, std::string_view echoOrigin,
                 Unread unread = Unread::Possible);

} // namespace hubora
