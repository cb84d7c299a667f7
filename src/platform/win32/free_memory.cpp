#include "platform/free_memory.h"

#include <windows.h>

namespace hubora {

// The process heap already hands blocks over its fixed virtual-allocation threshold straight to
// VirtualAlloc and releases them when freed, and every thread shares it.
void settleHeapPolicy() {}

void releaseFreeMemory() {
    HeapCompact(GetProcessHeap(), 0);
}

} // namespace hubora
