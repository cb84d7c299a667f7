#pragma once
// System libraries opened at run time instead of linked, so their mapped pages stay out of an
// agent that never needs them. The library's own header still gives the types.

#include <span>
#include <string>

namespace hubora {

// One function to resolve and the typed pointer that receives its address.
struct LibrarySymbol {
    const char* name;
    void* slot;
};

// Opens `soname` and fills every slot. Empty on success, and the library then stays loaded for
// the life of the process; otherwise one line saying why, with the library closed again.
std::string openLibrary(const char* soname, std::span<const LibrarySymbol> symbols);

} // namespace hubora
