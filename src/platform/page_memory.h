#pragma once
// Memory taken from the system in whole pages and handed straight back when freed. Large
// buffers that come and go with requests live here: the allocator would keep such blocks in the
// heap of the thread that freed them. Pages cost no memory until they are written.

#include <cstddef>

namespace hubora {

// `bytes` of writable pages, or nullptr when the system has none to give.
void* takePages(std::size_t bytes);
// Returns pages taken with the same size.
void givePagesBack(void* pages, std::size_t bytes);

} // namespace hubora
