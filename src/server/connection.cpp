#include "server/connection.h"

#include "core/text.h"
#include "server/answers.h"
#include "server/api_request.h"
#include "server/routes.h"
#include "server/static_files.h"
#include "server/stats_stream.h"

#include <chrono>
#include <string>

namespace hubora {
namespace {

void serveRequest(ApiRequest& req, Agent& agent) {
    switch (checkRequest(req.peeked(), req.path(), req.origin(), agent.originRules)) {
    case Refusal::Host:
        writeJsonAnswer(req.socket(), status::kForbidden, "*", R"({"error":"host"})");
        return;
    case Refusal::Origin:
        writeJsonAnswer(req.socket(), status::kForbidden, "*", R"({"error":"origin"})");
        return;
    case Refusal::None:
        break;
    }
    if (req.isOptions()) {
        writePreflightAnswer(req.socket(), req.echoOrigin());
        return;
    }
    if (req.isGet() && !startsWith(req.path(), "/v1/")) {
        serveEmbeddedFile(req, agent.assets);
        return;
    }
    dispatch(req, agent);
}

} // namespace

void serveConnection(net::Socket socket, Agent& agent, const ConnectionTimeouts& timeouts) {
    net::setTimeouts(socket, timeouts.head, timeouts.send);
    std::string buf(kHeadReadSize, '\0');
    const long peeked = net::peek(socket, buf.data(), kPeekSize);
    if (peeked < 0)
        return; // nothing arrived in time, or the connection failed
    std::string text = toValidUtf8(std::string_view(buf.data(), static_cast<std::size_t>(peeked)));
    if (startsWith(text, "GET /v1/stats")) {
        serveStatsStream(std::move(socket), agent);
        return;
    }
    const long got = net::receive(socket, buf.data(), buf.size());
    buf.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    ApiRequest req(std::move(socket), std::move(text), std::move(buf), timeouts.body);
    serveRequest(req, agent);
}

} // namespace hubora
