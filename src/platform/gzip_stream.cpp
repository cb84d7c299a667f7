#include "platform/gzip_stream.h"

#include <zlib.h>

#include <array>

namespace hubora {
namespace {

constexpr int kGzipOnlyWindow = 16 + MAX_WBITS;
constexpr std::size_t kInputChunk = 16384;

class GunzipStream final : public BodyStream {
public:
    explicit GunzipStream(std::unique_ptr<BodyStream> encoded) : encoded_(std::move(encoded)) {
        ok_ = inflateInit2(&z_, kGzipOnlyWindow) == Z_OK;
    }
    ~GunzipStream() override {
        if (ok_)
            inflateEnd(&z_);
    }
    GunzipStream(const GunzipStream&) = delete;
    GunzipStream& operator=(const GunzipStream&) = delete;

    long read(char* buf, std::size_t len) override {
        if (!ok_)
            return -1;
        if (ended_ || len == 0)
            return 0;
        const uInt want = len > 0x10000000 ? 0x10000000 : static_cast<uInt>(len);
        z_.next_out = reinterpret_cast<Bytef*>(buf);
        z_.avail_out = want;
        // Compressed input can decode to nothing for a while (headers, empty blocks).
        while (z_.avail_out == want) {
            if (z_.avail_in == 0 && !refill())
                return -1;
            const int rc = inflate(&z_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END) {
                ended_ = true;
                break;
            }
            if (rc != Z_OK && rc != Z_BUF_ERROR)
                return fail();
        }
        return static_cast<long>(want - z_.avail_out);
    }

private:
    // Fetches more compressed bytes; a body that ends before the gzip trailer is an error.
    bool refill() {
        const long n = encoded_->read(input_.data(), input_.size());
        if (n <= 0)
            return false;
        z_.next_in = reinterpret_cast<Bytef*>(input_.data());
        z_.avail_in = static_cast<uInt>(n);
        return true;
    }

    long fail() {
        ok_ = false;
        inflateEnd(&z_);
        return -1;
    }

    std::unique_ptr<BodyStream> encoded_;
    z_stream z_{};
    std::array<char, kInputChunk> input_{};
    bool ok_ = false;
    bool ended_ = false;
};

} // namespace

std::unique_ptr<BodyStream> gunzipStream(std::unique_ptr<BodyStream> encoded) {
    return std::make_unique<GunzipStream>(std::move(encoded));
}

} // namespace hubora
