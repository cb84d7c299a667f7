#include "gateway/fetch_failure.h"

#include "core/json_writer.h"

namespace hubora {
namespace {

void addFailure(JsonObject& answer, FetchFailure failure) {
    if (failure.status == 0) {
        answer.member("error", "network");
        return;
    }
    answer.member("error", "http").member("status", failure.status);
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

std::string withFailure(std::string_view answer, FetchFailure failure) {
    std::string told(answer);
    JsonObject more = JsonObject::reopen(told);
    addFailure(more, failure);
    more.close();
    return told;
}

std::string failureAnswer(FetchFailure failure) {
    return withFailure("{}", failure);
}

} // namespace hubora
