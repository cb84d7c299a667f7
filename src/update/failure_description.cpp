#include "update/failure_description.h"

#include "platform/connect_policy.h"

namespace hubora {
namespace {

struct Wording {
    std::string_view client;
    std::string_view korean;
};

constexpr std::string_view kCannotConnect = "서버에 연결할 수 없습니다";
constexpr std::string_view kUntrusted = "서버 인증서를 신뢰할 수 없습니다";

constexpr Wording kWordings[] = {
    {"Couldn't connect to server", kCannotConnect},
    {"Couldn't resolve host name", "서버 주소를 찾을 수 없습니다"},
    {"Timeout was reached", "응답 시간이 초과되었습니다"},
    {"SSL peer certificate or SSH remote key was not OK", kUntrusted},
    {"SSL peer certificate was not OK", kUntrusted},
    {"Problem with the SSL CA cert (path? access rights?)", kUntrusted},
    {"SSL connect error", "보안 연결을 맺지 못했습니다"},
    {"Connection was reset", update_text::kCutOff},
    {"Failure when receiving data from the peer", update_text::kCutOff},
    {"Transferred a partial file", update_text::kCutOff},
    {"Server returned nothing (no headers, no data)", update_text::kCutOff},
    {"Number of redirects hit maximum amount", "다른 주소로 너무 여러 번 넘겨졌습니다"},
    {kRefusedAddressFailure, "이 컴퓨터의 주소에는 연결하지 않습니다"},
};

} // namespace

std::string describeTransportFailure(std::string_view clientText) {
    for (const Wording& w : kWordings) {
        if (w.client == clientText)
            return std::string(w.korean);
    }
    return std::string(clientText);
}

std::string failureDescription(const UpstreamResult& result) {
    if (result.transportFailed())
        return describeTransportFailure(result.failure);
    return "서버가 HTTP " + std::to_string(result.status) + " 상태로 응답했습니다";
}

} // namespace hubora
