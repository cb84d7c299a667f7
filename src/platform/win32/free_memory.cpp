#include "platform/free_memory.h"

#include <windows.h>

namespace hubora {

void releaseFreeMemory() { HeapCompact(GetProcessHeap(), 0); }

} // namespace hubora
