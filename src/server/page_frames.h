#pragma once
// What a page sends up its statistics stream, read only to learn whether it still reads: a pong
// that echoes our latest ping shows it has read everything sent before that ping; a close frame
// ends the stream. Messages the page sends are passed over without being kept, so whatever it
// sends costs no memory beyond one frame head.

#include <cstdint>
#include <string>
#include <string_view>

namespace hubora {

class PageFrames {
public:
    // The payload of the ping just sent; `answered` turns true once its pong arrives.
    void awaitPong(std::string payload);
    bool answered() const { return answered_; }

    // Takes the next bytes the page sent. False once it has sent a close frame or anything a
    // client's WebSocket never sends (an unmasked frame, a control frame over 125 bytes or cut
    // into pieces, an unknown kind of frame); nothing more is read then.
    bool take(std::string_view bytes);

private:
    // The size of the frame begun in `frame_` as far as its head tells (head, mask and, for a
    // control frame, its payload); 0 when the head shows a frame no client sends.
    std::size_t expectedSize() const;
    bool finishFrame();

    std::string frame_;      // the frame being gathered, up to its data payload
    std::uint64_t skip_ = 0; // bytes of a message's payload still to pass over
    std::string awaited_;
    bool answered_ = true;
    bool ended_ = false;
};

} // namespace hubora
