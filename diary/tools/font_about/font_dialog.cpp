#include "font_dialog.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "messages.h"
#include "panes.h"
#include "settings.h"
#include "tools.h"

#include "caption_ok.h"
#include "modal_dialog.h"

#include <cwchar>
#include <iterator>

namespace {

struct PaneSize {
    const wchar_t *text;
    int sizeClass;
    LONG height;
};

// The size list, in its order.
constexpr PaneSize kSizes[] = {{L"大", 2, 18}, {L"中", 1, 12}, {L"小", 0, 9}};

// The sample font lives from the dialog's opening to its end, whichever way it ends.
struct FontDialogState {
    HFONT sample = nullptr;
};

FontDialogState *StateOf(HWND dialog)
{
    return reinterpret_cast<FontDialogState *>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// Only faces that can show the diary's text are offered: those with Japanese glyphs (the
// Shift-JIS character set), written across; the "@" faces turn every line on its side.
int CALLBACK AddFamily(const LOGFONTW *font, const TEXTMETRICW *, DWORD, LPARAM list)
{
    auto faces = reinterpret_cast<HWND>(list);
    auto name = reinterpret_cast<LPARAM>(font->lfFaceName);
    if (font->lfFaceName[0] != L'@' &&
        SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), name) == CB_ERR)
        SendMessageW(faces, CB_ADDSTRING, 0, name);
    return 1;
}

void FillFaceList(HWND dialog)
{
    HWND list = GetDlgItem(dialog, IDC_FONT_FACE);
    HDC dc = GetDC(panes[0].textEdit);
    if (!dc)
        return;
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    EnumFontFamiliesExW(dc, &wanted, AddFamily, reinterpret_cast<LPARAM>(list), 0);
    ReleaseDC(panes[0].textEdit, dc);
}

// The entry of the face in use: its own, else the first that begins with it. A face that is
// not installed is put first in the list, so that the box shows it and a new size keeps it.
LRESULT EntryOfFace(HWND faces, const wchar_t *faceName)
{
    auto name = reinterpret_cast<LPARAM>(faceName);
    LRESULT face = SendMessageW(faces, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), name);
    if (face == CB_ERR)
        face = SendMessageW(faces, CB_FINDSTRING, static_cast<WPARAM>(-1), name);
    if (face == CB_ERR)
        face = SendMessageW(faces, CB_INSERTSTRING, 0, name);
    return face;
}

// The first pane's font; a pane without a font of its own shows the system font.
LOGFONTW FirstPaneFont()
{
    LOGFONTW font{};
    auto current = reinterpret_cast<HFONT>(SendMessageW(panes[0].textEdit, WM_GETFONT, 0, 0));
    GetObjectW(current ? static_cast<HGDIOBJ>(current) : GetStockObject(SYSTEM_FONT), sizeof font, &font);
    return font;
}

const PaneSize *SizeOfHeight(LONG height)
{
    for (const PaneSize &size : kSizes) {
        if (size.height == height)
            return &size;
    }
    return nullptr;
}

void DeleteSample(HWND dialog)
{
    FontDialogState *state = StateOf(dialog);
    if (!state || !state->sample)
        return;
    // The sample text goes back to the dialog's font before its own font is deleted.
    SendDlgItemMessageW(dialog, IDC_FONT_SAMPLE, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), TRUE);
    DeleteObject(state->sample);
    state->sample = nullptr;
}

// A null size leaves the sample text in the dialog's font.
void ShowSample(HWND dialog, const wchar_t *faceName, const PaneSize *size)
{
    DeleteSample(dialog);
    if (!size)
        return;
    HFONT sample = CreateDiaryFont(size->sizeClass, 0, 0, 0, faceName);
    if (!sample)
        return;
    StateOf(dialog)->sample = sample;
    SendDlgItemMessageW(dialog, IDC_FONT_SAMPLE, WM_SETFONT, reinterpret_cast<WPARAM>(sample), TRUE);
}

void OnInitDialog(HWND dialog, FontDialogState *state)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
    AddCaptionOkButton(dialog);
    FillFaceList(dialog);
    LOGFONTW current = FirstPaneFont();
    HWND faces = GetDlgItem(dialog, IDC_FONT_FACE);
    SendMessageW(faces, CB_SETCURSEL, EntryOfFace(faces, current.lfFaceName), 0);
    HWND sizes = GetDlgItem(dialog, IDC_FONT_SIZE);
    for (const PaneSize &size : kSizes)
        SendMessageW(sizes, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(size.text));
    const PaneSize *size = SizeOfHeight(current.lfHeight);
    SendMessageW(sizes, CB_SETCURSEL, size ? size - kSizes : 0, 0);
    ShowSample(dialog, current.lfFaceName, size);
}

void OnSelectionChange(HWND dialog)
{
    wchar_t faceName[LF_FACESIZE] = L"";
    HWND faces = GetDlgItem(dialog, IDC_FONT_FACE);
    LRESULT face = SendMessageW(faces, CB_GETCURSEL, 0, 0);
    LRESULT length = face == CB_ERR ? CB_ERR : SendMessageW(faces, CB_GETLBTEXTLEN, face, 0);
    if (length >= 0 && length < LF_FACESIZE)
        SendMessageW(faces, CB_GETLBTEXT, face, reinterpret_cast<LPARAM>(faceName));
    LRESULT size = SendDlgItemMessageW(dialog, IDC_FONT_SIZE, CB_GETCURSEL, 0, 0);
    ShowSample(dialog, faceName, size >= 0 && size < LRESULT(std::size(kSizes)) ? &kSizes[size] : nullptr);
}

// The panes take the sample's font. A dialog whose sample has no font of its own (the panes'
// font had none of the three sizes and nothing was picked) leaves the panes as they are.
void OnOk(HWND dialog)
{
    HFONT sample = StateOf(dialog)->sample;
    LOGFONTW chosen{};
    if (!sample || !GetObjectW(sample, sizeof chosen, &chosen)) {
        EndDialog(dialog, IDOK);
        return;
    }
    HFONT previous = paneFont;
    if (!CreatePaneFont(chosen.lfHeight, chosen.lfFaceName)) {
        paneFont = previous;
        ShowMessage(dialog, kMsgGeneralFailure, MB_ICONSTOP);
        EndDialog(dialog, 0);
        return;
    }
    for (const WeekPane &pane : panes)
        SendMessageW(pane.textEdit, WM_SETFONT, reinterpret_cast<WPARAM>(paneFont), TRUE);
    if (previous)
        DeleteObject(previous);
    wcsncpy_s(settings.fontFace, chosen.lfFaceName, _TRUNCATE);
    settings.fontSize = chosen.lfHeight;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK FontDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (EndOnCancel(dialog, message, wParam))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog, reinterpret_cast<FontDialogState *>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            OnOk(dialog);
            return TRUE;
        case IDC_FONT_FACE:
        case IDC_FONT_SIZE:
            if (HIWORD(wParam) == CBN_SELCHANGE)
                OnSelectionChange(dialog);
            return TRUE;
        }
        break;
    case WM_DESTROY:
        DeleteSample(dialog);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR RunFontDialog(HINSTANCE instance, HWND owner)
{
    FontDialogState state;
    return RunModalDialog(instance, IDD_FONT, owner, FontDialogProc, reinterpret_cast<LPARAM>(&state));
}

void FontCommand()
{
    RunFontDialog(diary.instance, diary.mainWindow);
    FocusWeekPane();
}
