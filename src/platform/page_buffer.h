#pragma once
// A byte buffer of fixed capacity in pages of its own (platform/page_memory.h): sized once for
// what is coming, never grown by copying, and back with the system the moment it goes.

#include <cstddef>
#include <string_view>

namespace hubora {

class PageBuffer {
public:
    PageBuffer() = default;
    // Room for `capacity` bytes; throws std::bad_alloc when the system has no pages to give.
    explicit PageBuffer(std::size_t capacity);
    PageBuffer(PageBuffer&& other) noexcept;
    PageBuffer& operator=(PageBuffer&& other) noexcept;
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    ~PageBuffer();

    std::size_t capacity() const { return capacity_; }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {data_, size_}; }
    // Where the next bytes go, and how many still fit; `grew` records those written there.
    char* end() { return data_ + size_; }
    std::size_t room() const { return capacity_ - size_; }
    void grew(std::size_t bytes);
    // Throws std::length_error when the bytes do not fit.
    void append(std::string_view bytes);

private:
    void release();

    char* data_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

} // namespace hubora
