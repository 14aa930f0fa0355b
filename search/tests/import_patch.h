#pragma once
#include <windows.h>

// Points a loaded module's import of one function at a replacement for as long as the object
// lives, so that a test can make a system call of the library fail the way the system would.
class ImportPatch {
public:
    ImportPatch(HMODULE module, const char *dllName, const char *functionName, void *replacement);
    ~ImportPatch();
    ImportPatch(const ImportPatch &) = delete;
    ImportPatch &operator=(const ImportPatch &) = delete;

    bool Patched() const { return slot != nullptr; }

private:
    void **slot = nullptr;
    void *original = nullptr;
};
