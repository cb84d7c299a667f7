#include "gateway/fetch_failure.h"

namespace hubora {

std::optional<FetchFailure> fetchFailure(const UpstreamResult& result) {
    switch (result.kind) {
    case UpstreamResult::Kind::TransportFailure:
        return kNetworkFailure;
    case UpstreamResult::Kind::StatusFailure:
        return FetchFailure{result.status};
    case UpstreamResult::Kind::Success:
        break;
    }
    return std::nullopt;
}

std::string withFailure(std::string_view answer, FetchFailure failure) {
    std::string told(answer.substr(0, answer.size() - 1));
    if (failure.status == 0)
        return told + R"(,"error":"network"})";
    return told + R"(,"error":"http","status":)" + std::to_string(failure.status) + "}";
}

} // namespace hubora
