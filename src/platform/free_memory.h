#pragma once
// Handing freed heap memory back to the system.

namespace hubora {

// Returns the allocator's free pages to the system. After a burst of connections the workers'
// allocations are freed, but the allocator keeps the pages for reuse; an agent back at rest
// gives them back so its resident memory returns to where it was.
void releaseFreeMemory();

} // namespace hubora
