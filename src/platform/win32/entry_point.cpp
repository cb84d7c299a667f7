#include "platform/entry_point.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const int code = hubora::runAgent();
    // Detached threads still use the shared state: end without running destructors.
    ::ExitProcess(static_cast<UINT>(code));
}
