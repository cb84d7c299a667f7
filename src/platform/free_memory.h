#pragma once
// Handing freed heap memory back to the system.

namespace hubora {

// Called once at start, before any thread. Large blocks come from the system and go back to it
// when freed: glibc would otherwise raise its threshold for that each time it sees a large block
// freed, after which such blocks stay in the heap of the worker thread that used them, a heap
// that giving memory back never shrinks. And the threads share a few heaps instead of glibc's
// eight per core: every heap a burst of workers touched keeps some pages pinned by the blocks
// still alive in it, so many heaps leave the agent larger after each burst, while two cores'
// short requests gain nothing from more heaps than cores.
void settleHeapPolicy();

// Returns the allocator's free pages to the system. After a burst of connections the workers'
// allocations are freed, but the allocator keeps the pages for reuse; an agent back at rest
// gives them back so its resident memory returns to where it was.
void releaseFreeMemory();

} // namespace hubora
