#pragma once
// Change notifications on one registry key, for the Windows registry's watchKey.

#include "platform/file_watch.h"

#include <windows.h>

#include <string>

namespace hubora {

bool watchRegistryKey(HKEY root, const std::wstring& path, WatchHandler handler);

} // namespace hubora
