#include "gateway/fetch_failure.h"

namespace hubora {
namespace {

std::string failureMembers(FetchFailure failure) {
    if (failure.status == 0)
        return R"("error":"network")";
    return R"("error":"http","status":)" + std::to_string(failure.status);
}

} // namespace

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

// Built by appending: GCC 12 at -O3 warns falsely about "{" + std::string.
std::string withFailure(std::string_view answer, FetchFailure failure) {
    std::string told(answer.substr(0, answer.size() - 1));
    return told.append(",").append(failureMembers(failure)).append("}");
}

std::string failureAnswer(FetchFailure failure) {
    std::string told(1, '{');
    return told.append(failureMembers(failure)).append("}");
}

} // namespace hubora
