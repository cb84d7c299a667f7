#pragma once
// The three answer writers and the preflight answer. Each writes one complete HTTP/1.1
// response with an exact Content-Length and "Connection: close", then closes the socket.
// A failed write is ignored.

#include "platform/net.h"
#include "server/api_request.h"

#include <string_view>

namespace hubora {

namespace status {
inline constexpr std::string_view kOk = "200 OK";
inline constexpr std::string_view kBadRequest = "400 Bad Request";
inline constexpr std::string_view kForbidden = "403 Forbidden";
inline constexpr std::string_view kNotFound = "404 Not Found";
inline constexpr std::string_view kTooManyRequests = "429 Too Many Requests";
inline constexpr std::string_view kHeadTooLarge = "431 Request Header Fields Too Large";
inline constexpr std::string_view kError = "500 Error";
inline constexpr std::string_view kBadGateway = "502 Bad Gateway";
} // namespace status

void writeJsonAnswer(net::Socket& socket, std::string_view status, std::string_view echoOrigin,
                     std::string_view body);
void writePngAnswer(net::Socket& socket, std::string_view echoOrigin, std::string_view png);
// A non-empty `contentSecurityPolicy` follows Cache-Control.
void writeStaticAnswer(net::Socket& socket, std::string_view contentType,
                       std::string_view cacheControl, std::string_view bytes,
                       std::string_view contentSecurityPolicy = {});
// An image fetched or read for the page. It can only ever be taken as an image: nosniff keeps a
// browser from reading it as anything else, and the policy keeps an SVG opened on its own from
// running script or loading anything.
void writeImageAnswer(net::Socket& socket, std::string_view echoOrigin,
                      std::string_view contentType, std::string_view cacheControl,
                      std::string_view bytes);
void writePreflightAnswer(net::Socket& socket, std::string_view echoOrigin);

// The JSON answer to a request, echoing its origin.
inline void answerJson(ApiRequest& req, std::string_view status, std::string_view body) {
    writeJsonAnswer(req.socket(), status, req.echoOrigin(), body);
}

// Closes a connection after its answer. Unread request bytes would make the close a reset that
// can destroy the answer in flight, so those are drained briefly first.
void closeAfterAnswer(net::Socket& socket);

} // namespace hubora
