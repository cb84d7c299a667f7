#include "support/handler_call.h"

#include "platform/net.h"
#include "server/answer_writer.h"
#include "server/api_request.h"
#include "server/request_head.h"

namespace hubora::test {

ApiRequest requestOf(std::string_view request) {
    static const net::Socket noConnection;
    const std::size_t end = findHeadEnd(request);
    const std::size_t headSize = end == std::string_view::npos ? request.size() : end;
    return ApiRequest(noConnection, parseRequestHead(request.substr(0, headSize)),
                      std::string(request.substr(headSize)));
}

std::string answerOf(Handler handler, Agent& agent, std::string_view request) {
    ApiRequest req = requestOf(request);
    const Answer answer = handler(req, agent);
    std::string bytes = answerHead(answer, req.echoOrigin());
    bytes.append(answer.body.bytes());
    if (answer.after)
        answer.after();
    return bytes;
}

std::string answerOf(Handler handler, Agent& agent, std::string_view method,
                     std::string_view target) {
    return answerOf(handler, agent,
                    std::string(method) + " " + std::string(target) +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

} // namespace hubora::test
