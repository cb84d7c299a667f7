#include "platform/posix/shared_library.h"

#include <dlfcn.h>

#include <cstring>

namespace hubora {
namespace {

// dlsym hands out object pointers; copying the bytes into the typed slot is the sanctioned way
// to turn one into a function pointer.
static_assert(sizeof(void*) == sizeof(void (*)()));

std::string lastLoaderError() {
    const char* text = dlerror();
    return text ? text : "unknown loader error";
}

} // namespace

std::string openLibrary(const char* soname, std::span<const LibrarySymbol> symbols) {
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return std::string(soname) + " is not available: " + lastLoaderError();
    for (const LibrarySymbol& symbol : symbols) {
        void* address = dlsym(handle, symbol.name);
        if (!address) {
            dlclose(handle);
            return std::string(soname) + " lacks " + symbol.name;
        }
        std::memcpy(symbol.slot, &address, sizeof address);
    }
    return {};
}

} // namespace hubora
