#include "tls_file_server.h"

#include "platform/process_launcher.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace hubora::test {

struct TlsFileServer::State {
    SSL_CTX* context = nullptr;
    int listener = -1;
    std::uint16_t port = 0;
    std::mutex mutex;
    std::map<std::string, std::string> files;
    std::thread acceptor;
};

namespace {

std::string requestedPath(SSL* ssl) {
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        const int n = SSL_read(ssl, buf, sizeof buf);
        if (n <= 0)
            return {};
        head.append(buf, static_cast<std::size_t>(n));
    }
    const std::size_t start = head.find(' ');
    const std::size_t end = head.find(' ', start + 1);
    if (start == std::string::npos || end == std::string::npos)
        return {};
    return head.substr(start + 1, end - start - 1);
}

void writeAll(SSL* ssl, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const int n = SSL_write(ssl, bytes.data() + sent, static_cast<int>(bytes.size() - sent));
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

void serveConnection(TlsFileServer::State& state, int fd) {
    SSL* ssl = SSL_new(state.context);
    SSL_set_fd(ssl, fd);
    if (SSL_accept(ssl) == 1) {
        const std::string path = requestedPath(ssl);
        std::optional<std::string> body;
        {
            std::lock_guard lock(state.mutex);
            if (const auto found = state.files.find(path); found != state.files.end())
                body = found->second;
        }
        const std::string status = body ? "200 OK" : "404 Not Found";
        const std::string bytes = body.value_or("");
        writeAll(ssl, "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(bytes.size()) +
                          "\r\nConnection: close\r\n\r\n" + bytes);
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    ::close(fd);
}

} // namespace

TlsFileServer::TlsFileServer(const std::filesystem::path& folder)
    : certificate_(folder / "test-ca.pem"), state_(std::make_shared<State>()) {
    const auto key = folder / "test-key.pem";
    const HiddenRun made = createSystemLauncher()->runHidden(
        "openssl",
        {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-days", "1", "-subj", "/CN=Hubora test authority", "-addext",
         "subjectAltName=IP:127.0.0.1", "-keyout", key.string(), "-out", certificate_.string()});
    if (!made.started || made.exitCode != 0)
        throw std::runtime_error("openssl could not make a certificate: " + made.err);
    state_->context = SSL_CTX_new(TLS_server_method());
    if (!state_->context ||
        SSL_CTX_use_certificate_file(state_->context, certificate_.c_str(), SSL_FILETYPE_PEM) !=
            1 ||
        SSL_CTX_use_PrivateKey_file(state_->context, key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("cannot load the test certificate");

    state_->listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(state_->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(state_->listener, 16) != 0 ||
        ::getsockname(state_->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen");
    state_->port = ntohs(address.sin_port);
    state_->acceptor = std::thread([state = state_] {
        for (;;) {
            const int fd = ::accept4(state->listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0)
                return;
            serveConnection(*state, fd);
        }
    });
}

TlsFileServer::~TlsFileServer() {
    ::shutdown(state_->listener, SHUT_RDWR);
    state_->acceptor.join();
    ::close(state_->listener);
    SSL_CTX_free(state_->context);
}

void TlsFileServer::serve(std::string path, std::string bytes) {
    std::lock_guard lock(state_->mutex);
    state_->files[std::move(path)] = std::move(bytes);
}

std::string TlsFileServer::base() const {
    return "https://127.0.0.1:" + std::to_string(state_->port);
}

} // namespace hubora::test
