#pragma once
// Every peer passes for the agent's own user until a test says otherwise; the questions asked
// are counted, so a test can show which requests never ask.

#include "platform/peer_user.h"

#include <atomic>

namespace hubora::test {

class FakePeerUser final : public PeerUser {
public:
    bool sameUser(const net::ConnectionEnds&) override {
        asked_.fetch_add(1);
        return same_.load();
    }

    void setSameUser(bool same) { same_.store(same); }
    int asked() const { return asked_.load(); }

private:
    std::atomic<bool> same_{true};
    std::atomic<int> asked_{0};
};

} // namespace hubora::test
