#pragma once
// Where the settings routes keep the start page's document and background picture.

#include "platform/data_dir.h"

#include <mutex>

namespace hubora {

struct SettingsContext {
    const DataDir& dataDir;
    // Reads and replacements of the document take turns: a reader holding the file open can
    // make the replacing rename fail (Wine refuses it whatever the reader shares), and a page
    // that keeps reading must not be able to make the agent refuse its stores.
    std::mutex documentMutex{};
    // The same for the background picture.
    std::mutex backgroundMutex{};
};

} // namespace hubora
