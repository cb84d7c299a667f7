// The update manifest reader: any text gives a manifest the install could use or a failure that
// says why, never a half-read manifest, and nesting past the limit is a failure, not a crash.
#include "build_config.h"
#include "update/update_manifest.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hubora::ManifestCheck check = hubora::parseManifest(text, HUBORA_UPDATE_PUBLIC_KEY);
    if (check.ok() == !check.error.empty())
        __builtin_trap();
    const hubora::UpdateManifest& m = check.manifest;
    if (check.ok() && (m.version.empty() || m.url.empty() || !hubora::isSha256Text(m.sha256)))
        __builtin_trap();
    if (!check.ok() && (!m.version.empty() || !m.url.empty() || !m.sha256.empty()))
        __builtin_trap();
    return 0;
}
