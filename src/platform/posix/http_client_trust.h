#pragma once
// The POSIX client set up differently for tests.

#include "platform/http_client.h"

#include <memory>
#include <string>

namespace hubora {

struct CurlLibrary;

// Trusts its own set of authorities instead of the system's, for tests that serve HTTPS with a
// certificate made on the spot. Verification stays fully on.
std::unique_ptr<HttpClient> createSystemHttpClientTrusting(const ConnectPolicy& policy,
                                                           std::string caFile);

// Moves its bytes through the libcurl `library` hands out at each transfer.
using CurlLibraryProvider = const CurlLibrary& (*)();
std::unique_ptr<HttpClient> createSystemHttpClientOn(const ConnectPolicy& policy,
                                                     CurlLibraryProvider library);

} // namespace hubora
