#include "text_file_dialog.h"
#include "data_files.h"

#include <cwchar>

namespace {

constexpr wchar_t kTextFileFilter[] = L"ﾃｷｽﾄﾌｧｲﾙ\0*.txt\0すべてのﾌｧｲﾙ\0*.*\0";

// The part of the path before its last backslash ("\" for a file in the root); false when the
// path names no folder.
bool FolderOf(const wchar_t *path, wchar_t *folder)
{
    const wchar_t *lastBackslash = wcsrchr(path, L'\\');
    if (!lastBackslash)
        return false;
    size_t length = lastBackslash == path ? 1 : static_cast<size_t>(lastBackslash - path);
    wcsncpy_s(folder, kPathLength, path, length);
    return true;
}

} // namespace

void PrepareTextFileChoice(HWND owner, const wchar_t *title, wchar_t *path, int mode,
                           wchar_t *folder, OPENFILENAMEW *choice)
{
    *choice = OPENFILENAMEW{};
    choice->lStructSize = sizeof *choice;
    choice->hwndOwner = owner;
    choice->lpstrFilter = kTextFileFilter;
    choice->nFilterIndex = 1;
    choice->lpstrFile = path;
    choice->nMaxFile = kPathLength;
    choice->lpstrInitialDir = FolderOf(path, folder) ? folder : nullptr;
    choice->lpstrTitle = title;
    choice->lpstrDefExt = L"txt";
    // The diary's paths start at the root of the current drive, so the dialog must not move it;
    // the device's dialog has no read-only box. A new name is what the save form is mostly
    // for: only the open form insists on a file that exists.
    choice->Flags = OFN_NOCHANGEDIR | OFN_HIDEREADONLY | (mode == kPickSave ? 0 : OFN_FILEMUSTEXIST);
}

bool PickTextFile(HWND owner, const wchar_t *title, wchar_t *path, int mode, int *nameOffset)
{
    wchar_t folder[kPathLength];
    OPENFILENAMEW choice;
    PrepareTextFileChoice(owner, title, path, mode, folder, &choice);
    BOOL chosen = mode == kPickSave ? GetSaveFileNameW(&choice) : GetOpenFileNameW(&choice);
    if (chosen && nameOffset)
        *nameOffset = choice.nFileOffset;
    return chosen != FALSE;
}
