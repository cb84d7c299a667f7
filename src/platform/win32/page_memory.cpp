#include "platform/page_memory.h"

#include <windows.h>

namespace hubora {

// Committed pages are only charged against the commit limit; they become memory when written.
void* takePages(std::size_t bytes) {
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void givePagesBack(void* pages, std::size_t) {
    VirtualFree(pages, 0, MEM_RELEASE);
}

} // namespace hubora
