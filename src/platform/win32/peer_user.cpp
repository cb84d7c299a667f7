// The peer's owner on Windows: the connection table names the process that holds the peer's end,
// and that process's token names its user, compared with the agent's own.
#include "platform/peer_user.h"

#include <winsock2.h>
#include <ws2ipdef.h>

// After the socket headers (winsock2.h brings windows.h in), which it needs.
#include <iphlpapi.h>

#include <cstring>
#include <optional>
#include <vector>

namespace hubora {
namespace {

using Sid = std::vector<BYTE>;

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE h) : h_(h) {}
    ~OwnedHandle() {
        if (h_)
            ::CloseHandle(h_);
    }
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    HANDLE get() const { return h_; }

private:
    HANDLE h_;
};

std::optional<Sid> tokenUser(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token))
        return std::nullopt;
    const OwnedHandle owned(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> info(size);
    if (size < sizeof(TOKEN_USER) ||
        !::GetTokenInformation(token, TokenUser, info.data(), size, &size))
        return std::nullopt;
    const PSID sid = reinterpret_cast<const TOKEN_USER*>(info.data())->User.Sid;
    if (!::IsValidSid(sid))
        return std::nullopt;
    const auto* bytes = static_cast<const BYTE*>(sid);
    return Sid(bytes, bytes + ::GetLengthSid(sid));
}

// The whole table of one address family's connections with their owning processes, read into
// a buffer the thread keeps, so that a request costs no allocation once the table's size is
// known.
bool readConnections(std::vector<BYTE>& buffer, ULONG family) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(buffer.size());
        const DWORD result =
            ::GetExtendedTcpTable(buffer.empty() ? nullptr : buffer.data(), &size, FALSE, family,
                                  TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
        if (result == NO_ERROR)
            return true;
        if (result != ERROR_INSUFFICIENT_BUFFER)
            return false;
        // Room for the connections made while the table is read again.
        buffer.resize(size + size / 4 + 1024);
    }
    return false;
}

bool samePort(DWORD tablePort, std::uint16_t port) {
    return ::ntohs(static_cast<u_short>(tablePort)) == port;
}

bool matchesV4(const MIB_TCPROW_OWNER_PID& row, const net::Endpoint& own,
               const net::Endpoint& other) {
    return std::memcmp(&row.dwLocalAddr, own.address.data(), 4) == 0 &&
           std::memcmp(&row.dwRemoteAddr, other.address.data(), 4) == 0 &&
           samePort(row.dwLocalPort, own.port) && samePort(row.dwRemotePort, other.port);
}

bool matchesV6(const MIB_TCP6ROW_OWNER_PID& row, const net::Endpoint& own,
               const net::Endpoint& other) {
    return std::memcmp(row.ucLocalAddr, own.address.data(), 16) == 0 &&
           std::memcmp(row.ucRemoteAddr, other.address.data(), 16) == 0 &&
           samePort(row.dwLocalPort, own.port) && samePort(row.dwRemotePort, other.port);
}

template <typename Table, auto matches>
std::optional<DWORD> ownerIn(const std::vector<BYTE>& buffer, const net::ConnectionEnds& ends) {
    const auto* table = reinterpret_cast<const Table*>(buffer.data());
    for (DWORD i = 0; i < table->dwNumEntries; ++i) {
        // The peer's row: its own end is our peer, its other end is us.
        if (matches(table->table[i], ends.peer, ends.local))
            return table->table[i].dwOwningPid;
    }
    return std::nullopt;
}

// The process holding the peer's end of the connection.
std::optional<DWORD> peerProcess(const net::ConnectionEnds& ends) {
    thread_local std::vector<BYTE> buffer;
    if (!readConnections(buffer, ends.ipv6 ? AF_INET6 : AF_INET))
        return std::nullopt;
    return ends.ipv6 ? ownerIn<MIB_TCP6TABLE_OWNER_PID, matchesV6>(buffer, ends)
                     : ownerIn<MIB_TCPTABLE_OWNER_PID, matchesV4>(buffer, ends);
}

class TokenPeerUser final : public PeerUser {
public:
    bool sameUser(const net::ConnectionEnds& connection) override {
        if (!ownSid_)
            return false;
        const auto pid = peerProcess(connection);
        // 0 is the idle process, which the table names for ends no process holds any more.
        if (!pid || *pid == 0)
            return false;
        if (*pid == ::GetCurrentProcessId())
            return true;
        const OwnedHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, *pid));
        return process.get() && tokenUser(process.get()) == ownSid_;
    }

private:
    const std::optional<Sid> ownSid_ = tokenUser(::GetCurrentProcess());
};

} // namespace

std::unique_ptr<PeerUser> createSystemPeerUser() {
    return std::make_unique<TokenPeerUser>();
}

} // namespace hubora
