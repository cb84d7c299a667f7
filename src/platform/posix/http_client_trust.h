#pragma once
// The POSIX client with its own set of trusted authorities instead of the system's, for tests
// that serve HTTPS with a certificate made on the spot. Verification stays fully on.

#include "platform/http_client.h"

#include <memory>
#include <string>

namespace hubora {

std::unique_ptr<HttpClient> makeHttpClientTrusting(std::string caFile);

} // namespace hubora
