#include "server/answer.h"

namespace hubora {
namespace {

constexpr std::string_view kImageOnlyPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; sandbox";

constexpr std::string_view kPreflightFields =
    "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
    "Access-Control-Allow-Headers: Content-Type, If-Match, If-None-Match\r\n"
    "Access-Control-Max-Age: 86400\r\n";

} // namespace

Answer jsonAnswer(std::string_view status, AnswerBody body) {
    Answer answer;
    answer.status = status;
    answer.contentType = "application/json; charset=utf-8";
    answer.allowOrigin = AllowOrigin::Echo;
    answer.body = std::move(body);
    return answer;
}

Answer refusal(std::string_view status, AnswerBody body) {
    Answer answer = jsonAnswer(status, std::move(body));
    answer.allowOrigin = AllowOrigin::Any;
    return answer;
}

Answer outcomeAnswer(bool ok) {
    return ok ? jsonAnswer(status::kOk, R"({"ok":true})")
              : jsonAnswer(status::kOk, R"({"ok":false})");
}

Answer pngAnswer(std::string png) {
    Answer answer;
    answer.contentType = "image/png";
    answer.allowOrigin = AllowOrigin::Echo;
    answer.cacheControl = "max-age=86400";
    answer.body = std::move(png);
    return answer;
}

Answer staticAnswer(std::string_view contentType, std::string_view cacheControl, AnswerBody bytes,
                    std::string_view securityPolicy) {
    Answer answer;
    answer.contentType = contentType;
    answer.cacheControl = cacheControl;
    answer.securityPolicy = securityPolicy;
    answer.body = std::move(bytes);
    return answer;
}

Answer imageAnswer(std::string_view contentType, std::string_view cacheControl, AnswerBody bytes) {
    Answer answer;
    answer.contentType = contentType;
    answer.allowOrigin = AllowOrigin::Echo;
    answer.cacheControl = cacheControl;
    answer.securityPolicy = kImageOnlyPolicy;
    answer.noSniff = true;
    answer.body = std::move(bytes);
    return answer;
}

Answer preflightAnswer() {
    Answer answer;
    answer.status = status::kNoContent;
    answer.allowOrigin = AllowOrigin::Echo;
    answer.moreFields = kPreflightFields;
    return answer;
}

} // namespace hubora
