#pragma once
// Where the settings route keeps the start page's document.

#include "platform/data_dir.h"

namespace hubora {

struct SettingsContext {
    const DataDir& dataDir;
};

} // namespace hubora
