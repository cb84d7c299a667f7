#include "platform/page_buffer.h"

#include "platform/page_memory.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace hubora {

PageBuffer::PageBuffer(std::size_t capacity) {
    if (capacity == 0)
        return;
    data_ = static_cast<char*>(takePages(capacity));
    if (!data_)
        throw std::bad_alloc();
    capacity_ = capacity;
}

PageBuffer::PageBuffer(PageBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)),
      size_(std::exchange(other.size_, 0)) {}

PageBuffer& PageBuffer::operator=(PageBuffer&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PageBuffer::~PageBuffer() {
    release();
}

void PageBuffer::release() {
    if (data_)
        givePagesBack(data_, capacity_);
}

void PageBuffer::grew(std::size_t bytes) {
    if (bytes > room())
        throw std::length_error("page buffer overrun");
    size_ += bytes;
}

void PageBuffer::append(std::string_view bytes) {
    if (bytes.size() > room())
        throw std::length_error("page buffer overrun");
    if (!bytes.empty())
        std::memcpy(end(), bytes.data(), bytes.size());
    size_ += bytes.size();
}

} // namespace hubora
