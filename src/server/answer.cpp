#include "server/answer.h"

namespace hubora {
namespace {

constexpr std::string_view kImageOnlyPolicy =
    "default-src 'none'; style-src 'unsafe-inline'; sandbox";

constexpr std::string_view kPreflightFields = "Access-Control-Allow-Methods: GET, POST, OPTIONS\r\n"
                                              "Access-Control-Allow-Headers: Content-Type\r\n"
                                              "Access-Control-Max-Age: 86400\r\n";

} // namespace

Answer jsonAnswer(std::string_view status, AnswerBody body) {
    return {.status = std::string(status),
            .contentType = "application/json; charset=utf-8",
            .allowOrigin = AllowOrigin::Echo,
            .body = std::move(body)};
}

Answer outcomeAnswer(bool ok) {
    return ok ? jsonAnswer(status::kOk, R"({"ok":true})")
              : jsonAnswer(status::kOk, R"({"ok":false})");
}

Answer pngAnswer(std::string png) {
    return {.contentType = "image/png",
            .allowOrigin = AllowOrigin::Echo,
            .cacheControl = "max-age=86400",
            .body = std::move(png)};
}

Answer staticAnswer(std::string_view contentType, std::string_view cacheControl, AnswerBody bytes,
                    std::string_view securityPolicy) {
    return {.contentType = contentType,
            .cacheControl = cacheControl,
            .securityPolicy = securityPolicy,
            .body = std::move(bytes)};
}

Answer imageAnswer(std::string_view contentType, std::string_view cacheControl, AnswerBody bytes) {
    return {.contentType = contentType,
            .allowOrigin = AllowOrigin::Echo,
            .cacheControl = cacheControl,
            .securityPolicy = kImageOnlyPolicy,
            .noSniff = true,
            .body = std::move(bytes)};
}

Answer preflightAnswer() {
    return {.status = std::string(status::kNoContent),
            .allowOrigin = AllowOrigin::Echo,
            .moreFields = kPreflightFields};
}

} // namespace hubora
