#pragma once
// The description after "네트워크 오류: " and "다운로드 실패: ": Korean for the failures users
// meet, the client's own text only for the rare rest.

#include "platform/http_client.h"

#include <string>
#include <string_view>

namespace hubora {

namespace update_text {
inline constexpr std::string_view kCutOff = "연결이 끊어졌습니다";
inline constexpr std::string_view kHttpsOnly = "https 주소만 내려받을 수 있습니다";
inline constexpr std::string_view kTooLarge = "파일이 너무 큽니다";
inline constexpr std::string_view kUnreadable = "응답을 읽을 수 없습니다";
} // namespace update_text

// One line for a failed request: a transport failure in words, or the status of a refusal.
std::string failureDescription(const UpstreamResult& result);

// The Korean line for one of the HTTP client's descriptions (both platforms' clients use
// libcurl's texts), or that description itself when it is a rare one.
std::string describeTransportFailure(std::string_view clientText);

} // namespace hubora
