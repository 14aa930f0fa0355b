/*
 * Asks for a search text and its case option in a modal dialog and writes both into the caller's
 * SearchRequest. The request travels as the dialog's lParam, is kept in DWLP_USER from
 * WM_INITDIALOG on, and is filled in by Finish when the dialog closes. An empty text tells the
 * caller that there is nothing to search for.
 */
#include "search_dialog.h"
#include "dialog_template.h"

#include "caption_ok.h"

namespace {

void OnInitDialog(HWND dialog, SearchRequest *request)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
    AddCaptionOkButton(dialog);
    SendDlgItemMessageW(dialog, IDC_SEARCH_TEXT, EM_LIMITTEXT, kSearchTextLength, 0);
    SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, request->text);
    CheckRadioButton(dialog, IDC_CASE_SENSITIVE, IDC_CASE_INSENSITIVE, IDC_CASE_SENSITIVE);
}

void Finish(HWND dialog, bool search)
{
    auto *request = reinterpret_cast<SearchRequest *>(GetWindowLongPtrW(dialog, DWLP_USER));
    // Cleared first, so that cancelling leaves no text; caseSensitive then keeps its old value.
    request->text[0] = L'\0';
    if (search) {
        GetDlgItemTextW(dialog, IDC_SEARCH_TEXT, request->text, kSearchTextLength + 1);
        request->caseSensitive = IsDlgButtonChecked(dialog, IDC_CASE_SENSITIVE) == BST_CHECKED;
    }
    EndDialog(dialog, search ? IDOK : IDCANCEL);
}

INT_PTR CALLBACK SearchDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog, reinterpret_cast<SearchRequest *>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            Finish(dialog, LOWORD(wParam) == IDOK);
            return TRUE;
        }
        break;
    case WM_CLOSE:
        Finish(dialog, false);
        return TRUE;
    }
    return FALSE;
}

} // namespace

INT_PTR RunSearchDialog(HINSTANCE instance, HWND owner, SearchRequest *request)
{
    const DLGTEMPLATE *dialogTemplate = LoadDialogTemplate(instance, IDD_SEARCH);
    if (!dialogTemplate) {
        request->text[0] = L'\0';
        return IDCANCEL;
    }
    INT_PTR result = DialogBoxIndirectParamW(instance, dialogTemplate, owner, SearchDialogProc,
                                             reinterpret_cast<LPARAM>(request));
    // When the dialog cannot be created, Finish never runs and the text still holds the previous
    // search, which the caller would take as confirmed.
    if (result != IDOK)
        request->text[0] = L'\0';
    return result == IDOK ? IDOK : IDCANCEL;
}
