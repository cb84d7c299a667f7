#pragma once
// A small HTTPS server on a free loopback port with a certificate made for the test run: each
// GET of a listed path gets that file's bytes. The certificate is its own authority, so a client
// trusts it only when told to (caFile()).

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace hubora::test {

class TlsFileServer {
public:
    // Makes the key and certificate in `folder` with the openssl program.
    explicit TlsFileServer(const std::filesystem::path& folder);
    ~TlsFileServer();
    TlsFileServer(const TlsFileServer&) = delete;
    TlsFileServer& operator=(const TlsFileServer&) = delete;

    void serve(std::string path, std::string bytes);
    std::string base() const; // "https://127.0.0.1:<port>"
    const std::filesystem::path& caFile() const { return certificate_; }

    struct State;

private:
    std::filesystem::path certificate_;
    std::shared_ptr<State> state_;
};

} // namespace hubora::test
