#include "support/handler_call.h"

#include "platform/net.h"
#include "server/answer_writer.h"
#include "server/api_request.h"
#include "server/request_head.h"

namespace hubora::test {

ApiRequest requestOf(std::string_view request) {
    static const net::Connection noConnection;
    const std::size_t end = findHeadEnd(request);
    const std::size_t headSize = end == std::string_view::npos ? request.size() : end;
    return ApiRequest(noConnection, parseRequestHead(request.substr(0, headSize)),
                      std::string(request.substr(headSize)));
}

std::string answerBytes(const ApiRequest& req, const Answer& answer) {
    std::string bytes = answerHead(answer, req.echoOrigin());
    bytes.append(answer.body.bytes());
    if (answer.after)
        answer.after();
    return bytes;
}

} // namespace hubora::test
