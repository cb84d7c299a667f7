#include "support/gateway_server.h"

#include "agent/routes.h"
#include "platform/net.h"
#include "support/handler_call.h"

namespace hubora::test {
namespace {

Upstreams allAt(const std::string& base) {
    return Upstreams{base, base, base, base, base, base, base, base,
                     base, base, base, base, base, base, base, base};
}

std::string closedPortBase() {
    auto s = net::listenLoopback(0, 1);
    return "http://127.0.0.1:" + std::to_string(*net::localPort(*s));
}

} // namespace

FakeUpstream& fakeUpstream() {
    static auto* upstream = new FakeUpstream();
    return *upstream;
}

TestServer& gatewayServer() {
    // The fake stands in for the configured services and for the addresses pages name.
    static auto* server = new TestServer({}, {}, allAt(fakeUpstream().base()), nullptr, nullptr,
                                         {{parseIpAddress("127.0.0.1"), fakeUpstream().port()}});
    return *server;
}

TestAgent& unreachableServer() {
    static auto* server = new TestAgent({}, allAt(closedPortBase()));
    return *server;
}

std::string expectedJson(std::string_view status, std::string_view body) {
    return "HTTP/1.1 " + std::string(status) +
           "\r\nContent-Type: application/json; charset=utf-8\r\nAccess-Control-Allow-Origin: "
           "*\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
}

std::string getFrom(TestAgent& server, std::string_view target) {
    return answerOf(dispatch, server.agent(), "GET", target);
}

std::string postTo(TestAgent& server, std::string_view target, std::string_view body,
                   std::string_view headers) {
    return answerOf(
        dispatch, server.agent(),
        "POST " + std::string(target) +
            " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n" + std::string(headers) + "\r\n" + std::string(body));
}

} // namespace hubora::test
