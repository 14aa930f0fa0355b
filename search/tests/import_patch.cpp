/*
 * Swaps the pointer through which a loaded module calls one function that it imports by name.
 * FindSlot walks the module's import table in memory to that pointer, the constructor keeps the
 * old value and stores the replacement, and the destructor writes the old value back. The module
 * must therefore stay loaded for as long as the object lives.
 */
#include "import_patch.h"

#include <cstring>

namespace {

void WriteSlot(void **slot, void *value)
{
    DWORD protection;
    // Import slots may lie in read-only memory, so the store needs a writable page; if that is
    // refused the slot keeps its value.
    if (VirtualProtect(slot, sizeof(*slot), PAGE_READWRITE, &protection)) {
        *slot = value;
        VirtualProtect(slot, sizeof(*slot), protection, &protection);
    }
}

// The import address slot of the function in the module's import table, or null.
void **FindSlot(HMODULE module, const char *dllName, const char *functionName)
{
    auto *base = reinterpret_cast<BYTE *>(module);
    auto *dos = reinterpret_cast<IMAGE_DOS_HEADER *>(base);
    auto *nt = reinterpret_cast<IMAGE_NT_HEADERS *>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY &imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0)
        return nullptr;
    for (auto *entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR *>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char *>(base + entry->Name), dllName) != 0)
            continue;
        // The two tables run in parallel, but the loader has overwritten the second with
        // addresses, so names are read from the first.
        auto *names = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->OriginalFirstThunk);
        auto *slots = reinterpret_cast<IMAGE_THUNK_DATA *>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            // An import by ordinal has no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
                continue;
            auto *byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME *>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char *>(byName->Name), functionName) == 0)
                return reinterpret_cast<void **>(&slots->u1.Function);
        }
    }
    return nullptr;
}

} // namespace

ImportPatch::ImportPatch(HMODULE module, const char *dllName, const char *functionName,
                         void *replacement)
{
    slot = module ? FindSlot(module, dllName, functionName) : nullptr;
    if (!slot)
        return;
    original = *slot;
    WriteSlot(slot, replacement);
}

ImportPatch::~ImportPatch()
{
    if (slot)
        WriteSlot(slot, original);
}
