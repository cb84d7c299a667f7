#include "platform/free_memory.h"

#include <malloc.h>

namespace hubora {

// glibc's own starting threshold, held fixed: setting it ends the raising.
void settleHeapPolicy() {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_ARENA_MAX, 2);
}

void releaseFreeMemory() {
    malloc_trim(0);
}

} // namespace hubora
