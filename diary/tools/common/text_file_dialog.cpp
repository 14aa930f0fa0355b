#include "text_file_dialog.h"
#include "data_files.h"
#include "file_buffer.h"
#include "messages.h"

#include <dlgs.h>

#include <cwchar>

namespace {

constexpr wchar_t kTextFileFilter[] = L"ﾃｷｽﾄﾌｧｲﾙ\0*.txt\0すべてのﾌｧｲﾙ\0*.*\0";
constexpr wchar_t kPathTooLongText[] =
    L"ファイルの名前が長すぎます。フォルダの名前と合わせて259文字までの名前を指定してください。";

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

void TellPathTooLong(HWND owner)
{
    ShowDiaryText(owner, kPathTooLongText, MB_OK | MB_ICONEXCLAMATION);
}

// Whether the name typed into the dialog makes a path longer than the path buffer: the typed
// name, after the dialog's folder unless it is a whole path, with ".txt" when it has no
// extension of its own.
bool TypedPathTooLong(HWND dialog)
{
    HWND nameBox = GetDlgItem(dialog, cmb13);
    if (!nameBox)
        nameBox = GetDlgItem(dialog, edt1);
    int nameLength = nameBox ? GetWindowTextLengthW(nameBox) : 0;
    ScratchBuffer name;
    if (nameLength == 0 || name.Reserve((static_cast<size_t>(nameLength) + 1) * sizeof(wchar_t)) != kStatusOk)
        return false;
    GetWindowTextW(nameBox, name.Chars(), nameLength + 1);
    const wchar_t *typed = name.Chars();
    bool wholePath = typed[0] == L'\\' || typed[1] == L':';
    // The folder's length with its terminator, which stands for the backslash after it.
    LRESULT folderLength = wholePath ? 0 : SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0);
    const wchar_t *fileName = wcsrchr(typed, L'\\') ? wcsrchr(typed, L'\\') + 1 : typed;
    size_t extension = wcschr(fileName, L'.') ? 0 : 4;
    size_t length = (folderLength > 0 ? static_cast<size_t>(folderLength) : 0) + nameLength + extension;
    return length >= kPathLength;
}

constexpr wchar_t kOriginalProcProperty[] = L"VemoFileDialogProc";

// The system's dialog itself, ahead of its own procedure: a name too long for the path buffer
// is refused before the dialog takes it, because Wine's dialog overruns its own buffers on such
// a path and brings the diary down. The dialog stays open for another name.
LRESULT CALLBACK CheckedFileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto original = reinterpret_cast<WNDPROC>(GetPropW(dialog, kOriginalProcProperty));
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK && TypedPathTooLong(dialog)) {
        TellPathTooLong(dialog);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
        RemovePropW(dialog, kOriginalProcProperty);
    }
    return CallWindowProcW(original, dialog, message, wParam, lParam);
}

// The hook's own dialog is a child of the system's: it puts the check in front of its parent.
UINT_PTR CALLBACK FileDialogHook(HWND hook, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG) {
        HWND dialog = GetParent(hook);
        SetPropW(dialog, kOriginalProcProperty, reinterpret_cast<HANDLE>(GetWindowLongPtrW(dialog, GWLP_WNDPROC)));
        SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CheckedFileDialogProc));
    }
    return 0;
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
    choice->Flags = OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLEHOOK |
                    (mode == kPickSave ? 0 : OFN_FILEMUSTEXIST);
    choice->lpfnHook = FileDialogHook;
}

bool PickTextFile(HWND owner, const wchar_t *title, wchar_t *path, int mode, int *nameOffset)
{
    wchar_t folder[kPathLength];
    OPENFILENAMEW choice;
    PrepareTextFileChoice(owner, title, path, mode, folder, &choice);
    BOOL chosen = mode == kPickSave ? GetSaveFileNameW(&choice) : GetOpenFileNameW(&choice);
    if (!chosen) {
        // A path the dialog found too long after all: nothing was chosen, and the user hears why.
        if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL)
            TellPathTooLong(owner);
        return false;
    }
    if (nameOffset)
        *nameOffset = choice.nFileOffset;
    return true;
}
