#include "server/connection.h"

#include "core/text.h"
#include "platform/log_tally.h"
#include "server/answer_writer.h"
#include "server/api_request.h"
#include "server/head_reader.h"
#include "server/origin_policy.h"
#include "server/static_files.h"
#include "server/stats_stream.h"

#include <chrono>
#include <string>

namespace hubora {
namespace {

constexpr std::string_view kStreamLine = "GET /v1/stats";

// Everything the client sent came with the head: the read that ended it took all there was, and
// no body followed or is announced.
Unread unreadAfter(const HeadRead& read, const RequestHead& head) {
    const bool all = read.tookAll && read.bytes.size() == read.headSize &&
                     !head.field("content-length") && !head.field("transfer-encoding");
    return all ? Unread::None : Unread::Possible;
}

Answer answerRequest(ApiRequest& req, const net::Connection& connection, ServerContext& server) {
    // An image may ask: the routes that serve no pictures refuse it in turn.
    switch (checkRequest(req.head(), server.originRules, Destination::Image)) {
    case Refusal::Host:
        return refusal(status::kForbidden, R"({"error":"host"})");
    case Refusal::Origin: {
        static LogTally foreign("server", "foreign-origin requests refused");
        foreign.add();
        return refusal(status::kForbidden, R"({"error":"origin"})");
    }
    case Refusal::Framing:
        return refusal(status::kBadRequest, R"({"error":"body"})");
    case Refusal::None:
        break;
    }
    // The page's own files hold nothing of the user's, so only the API asks who is calling.
    if (req.path().starts_with("/v1/") &&
        (!connection.ends || !server.peers.sameUser(*connection.ends))) {
        static LogTally otherUser("server", "requests of another user's process refused");
        otherUser.add();
        return refusal(status::kForbidden, R"({"error":"user"})");
    }
    if (req.isOptions())
        return preflightAnswer();
    if (req.isGet() && !req.path().starts_with("/v1/"))
        return embeddedFileAnswer(req.path(), server.assets);
    return server.dispatch(req);
}

} // namespace

std::optional<net::Connection> serveConnection(net::Connection connection, ServerContext& server,
                                               const ConnectionTimeouts& timeouts,
                                               std::optional<std::chrono::milliseconds> grace) {
    net::Socket& socket = connection.socket;
    HeadRead read = readHead(socket, timeouts.head, timeouts.send, grace);
    switch (read.end) {
    case HeadRead::End::NotYet:
        return connection;
    case HeadRead::End::Silent:
        return std::nullopt; // nothing usable arrived in time: no decision on part of a head
    case HeadRead::End::TooLarge:
        // A statistics stream that goes wrong ends without any HTTP answer.
        if (!read.bytes.starts_with(kStreamLine))
            writeAnswer(socket, refusal(status::kHeadTooLarge, R"({"error":"head"})"), "*");
        return std::nullopt;
    case HeadRead::End::Complete:
    case HeadRead::End::PeerClosed:
        break;
    }
    const std::string_view headBytes(read.bytes.data(), read.headSize);
    RequestHead head = parseRequestHead(toValidUtf8(headBytes));
    if (head.requestLine.starts_with(kStreamLine)) {
        if (read.end == HeadRead::End::Complete)
            serveStatsStream(std::move(connection), std::move(head), server);
        return std::nullopt;
    }
    const Unread unread = unreadAfter(read, head);
    read.bytes.erase(0, read.headSize);
    ApiRequest req(connection, std::move(head), std::move(read.bytes), timeouts.body,
                   &server.bodies);
    const Answer answer = answerRequest(req, connection, server);
    writeAnswer(socket, answer, req.echoOrigin(), unread);
    if (answer.after)
        answer.after();
    return std::nullopt;
}

} // namespace hubora
