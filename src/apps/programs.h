#pragma once
// The shared state and the outside facilities of the program routes (catalog, icons, browsing,
// recent files). Tests replace the facilities with fakes before the first request.

#include "apps/app_catalog.h"
#include "apps/catalog_cache.h"
#include "apps/icon_cache.h"
#include "platform/code_page.h"
#include "platform/env.h"
#include "platform/icon_extractor.h"

namespace hubora {

struct Programs {
    // The folder variables USERPROFILE, APPDATA and ProgramData.
    EnvLookup env = folderVariable;
    AnsiDecoder decodeAnsi = ansiCodePageToUtf8;
    IconCache::Extractor extractIcon = [](const std::string& path) {
        return extractAssociatedIconPng(path);
    };
    CatalogCache catalog{};
    IconCache icons{};
};

} // namespace hubora
