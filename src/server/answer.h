#pragma once
// What a request is answered with, as a value: a handler returns one and the connection writes
// it, exactly once, then runs its after-action. Every answer is a complete HTTP/1.1 response with
// an exact Content-Length and "Connection: close"; the fields below are the ones in between.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hubora {

namespace status {
inline constexpr std::string_view kOk = "200 OK";
inline constexpr std::string_view kNoContent = "204 No Content";
inline constexpr std::string_view kNotModified = "304 Not Modified";
inline constexpr std::string_view kBadRequest = "400 Bad Request";
inline constexpr std::string_view kForbidden = "403 Forbidden";
inline constexpr std::string_view kNotFound = "404 Not Found";
inline constexpr std::string_view kPreconditionFailed = "412 Precondition Failed";
inline constexpr std::string_view kTooManyRequests = "429 Too Many Requests";
inline constexpr std::string_view kHeadTooLarge = "431 Request Header Fields Too Large";
inline constexpr std::string_view kError = "500 Error";
inline constexpr std::string_view kBadGateway = "502 Bad Gateway";
} // namespace status

// An answer's bytes: text the answer owns, or a view of bytes that outlive the write (a
// constant, the embedded files, or what `keep` holds), so large shared bytes go out uncopied.
class AnswerBody {
public:
    AnswerBody() = default;
    AnswerBody(std::string text) : text_(std::move(text)) {}
    // A literal lives as long as the program. (A pointer has no such promise: there is no
    // constructor from one, so a choice between literals is spelled as two answers.)
    template <std::size_t N>
    AnswerBody(const char (&literal)[N]) : view_(literal, N - 1), viewed_(true) {}

    static AnswerBody lasting(std::string_view bytes, std::shared_ptr<const void> keep = {}) {
        AnswerBody body;
        body.view_ = bytes;
        body.viewed_ = true;
        body.keep_ = std::move(keep);
        return body;
    }

    std::string_view bytes() const { return viewed_ ? view_ : std::string_view(text_); }

private:
    std::string text_;
    std::string_view view_;
    bool viewed_ = false;
    std::shared_ptr<const void> keep_;
};

// Whom Access-Control-Allow-Origin names.
enum class AllowOrigin {
    None, // no such field
    Any,  // "*"
    Echo, // the request's origin as sent, or "*" without one
};

// An answer left unwritten leaves its client without one, so none may be dropped.
struct [[nodiscard]] Answer {
    std::string status{status::kOk};
    std::string_view contentType; // the field is left out when empty, as are the two below
    AllowOrigin allowOrigin = AllowOrigin::None;
    std::string_view cacheControl;
    std::string_view securityPolicy; // Content-Security-Policy
    bool noSniff = false;            // X-Content-Type-Options: nosniff
    // ETag, quotes included; left out when empty. A page of another origin may read it.
    std::string entityTag;
    // Further fixed header lines, each ending in CR LF, after those above.
    std::string_view moreFields;
    AnswerBody body;
    // Runs once the answer is written and the connection closed.
    std::function<void()> after;
};

// The JSON answer, echoing the request's origin.
Answer jsonAnswer(std::string_view status, AnswerBody body);
// A request refused before or instead of its route; it names no origin, since the request's own
// is not to be trusted.
Answer refusal(std::string_view status, AnswerBody body);
// A command's outcome: 200 with {"ok":true} or {"ok":false}.
Answer outcomeAnswer(bool ok);
// A PNG image of our own making, kept by the browser for a day.
Answer pngAnswer(std::string png);
// An embedded web file; `securityPolicy` (Content-Security-Policy) is left out when empty.
Answer staticAnswer(std::string_view contentType, std::string_view cacheControl, AnswerBody bytes,
                    std::string_view securityPolicy = {});
// An image fetched or read for the page. It can only ever be taken as an image: nosniff keeps a
// browser from reading it as anything else, and the policy keeps an SVG opened on its own from
// running script or loading anything.
Answer imageAnswer(std::string_view contentType, std::string_view cacheControl, AnswerBody bytes);
// The CORS preflight's answer.
Answer preflightAnswer();

} // namespace hubora
