#include "search_state.h"

// The library's entry: keeps the instance handle that the progress window's template is
// loaded from.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        searchState.moduleInstance = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}
