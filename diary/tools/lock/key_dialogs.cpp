/*
 * Asks for the diary's key and lets it be set, changed or cleared, with one dialog procedure
 * serving both dialogs. RunKeyDialog passes a KeyDialogKind as the init parameter; OnInitDialog
 * keeps it with the window, and OK then calls that kind's handler, EnterKey or ChangeKey. Both
 * handlers work on settings.lockKey, the shared state, which holds either a stored key or the
 * no-key marker. Changes are made in memory only.
 */
#include "key_dialogs.h"
#include "key_hash.h"
#include "messages.h"
#include "settings.h"
#include "storable_text.h"

#include "caption_ok.h"
#include "device_message_box.h"
#include "modal_dialog.h"

#include <imm.h>

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kChangeCaption[] = L"「鍵」の変更";
constexpr wchar_t kWrongKeyText[] = L"今の「鍵」が間違っています。\r\n「鍵」は変更されませんでした。";
constexpr wchar_t kKeyClearedText[] = L"「鍵」は解除されました。";
constexpr wchar_t kKeyChangedText[] = L"「鍵」は変更されました。";

// A key typed into one of the dialogs' boxes, wiped when it goes out of scope.
class TypedKey {
public:
    // GetDlgItemTextW cuts text longer than the buffer and ends it with a null, so Text() is a
    // proper string for an empty box too.
    TypedKey(HWND dialog, int box) { GetDlgItemTextW(dialog, box, text, static_cast<int>(std::size(text))); }
    // A plain memset on a buffer about to go out of scope could be optimised away;
    // SecureZeroMemory is not.
    ~TypedKey() { SecureZeroMemory(text, sizeof text); }
    TypedKey(const TypedKey &) = delete;
    TypedKey &operator=(const TypedKey &) = delete;
    const wchar_t *Text() const { return text; }

private:
    wchar_t text[kMaxKeyLength + 1];
};

// What sets the two dialogs apart: the new-key box and what OK does.
struct KeyDialogKind {
    bool newKeyBox;
    void (*onOk)(HWND dialog);
};

void EnterKey(HWND dialog)
{
    TypedKey typed(dialog, IDC_KEY_TEXT);
    // There is no second try here: a wrong key ends the dialog as well.
    EndDialog(dialog, KeyMatches(settings.lockKey, typed.Text()) ? IDOK : IDCANCEL);
}

void ShowChangeBox(HWND dialog, const wchar_t *text, UINT icon)
{
    ShowDeviceMessageBox(dialog, text, kChangeCaption, MB_OK | icon);
}

void ClearKey(HWND dialog)
{
    // The whole field is wiped first, because the marker alone would leave the tail of a longer
    // stored key in the record.
    SecureZeroMemory(settings.lockKey, sizeof settings.lockKey);
    wcscpy_s(settings.lockKey, kNoKeyMarker);
    ShowChangeBox(dialog, kKeyClearedText, MB_ICONINFORMATION);
    EndDialog(dialog, IDOK);
}

void ChangeKey(HWND dialog)
{
    TypedKey current(dialog, IDC_KEY_TEXT);
    // With the marker stored there is nothing to compare with, so the current-key box is passed
    // over.
    if (DiaryHasKey() && !KeyMatches(settings.lockKey, current.Text())) {
        ShowChangeBox(dialog, kWrongKeyText, MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, IDC_KEY_TEXT));
        // Returning without EndDialog keeps the dialog open, with both entries, for another try.
        return;
    }
    TypedKey newKey(dialog, IDC_NEW_KEY_TEXT);
    // The marker's text as a key would read back as no key at all.
    if (newKey.Text()[0] == L'\0' || wcscmp(newKey.Text(), kNoKeyMarker) == 0) {
        ClearKey(dialog);
        return;
    }
    // A key the device's own code page cannot hold could not be typed there again.
    if (!CheckStorableText(dialog, newKey.Text(), L"新しい「鍵」")) {
        SetFocus(GetDlgItem(dialog, IDC_NEW_KEY_TEXT));
        return;
    }
    // The hash is written straight into the record, so the typed text itself never gets there.
    if (!HashKey(newKey.Text(), settings.lockKey, std::size(settings.lockKey))) {
        ShowMessage(dialog, kMsgGeneralFailure, MB_ICONSTOP);
        EndDialog(dialog, 0);
        return;
    }
    ShowChangeBox(dialog, kKeyChangedText, MB_ICONINFORMATION);
    EndDialog(dialog, IDOK);
}

// Both kinds are handed to the dialog by address, so they need static storage to outlive it.
constexpr KeyDialogKind kEntryDialog = {false, EnterKey};
constexpr KeyDialogKind kSetupDialog = {true, ChangeKey};

void OnInitDialog(HWND dialog, const KeyDialogKind *kind)
{
    // Must be stored before OK can arrive, because KeyDialogProc calls onOk through this pointer.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(kind));
    AddCaptionOkButton(dialog);
    SendDlgItemMessageW(dialog, IDC_KEY_TEXT, EM_LIMITTEXT, kMaxKeyLength, 0);
    if (!kind->newKeyBox)
        return;
    SendDlgItemMessageW(dialog, IDC_NEW_KEY_TEXT, EM_LIMITTEXT, kMaxKeyLength, 0);
    // The new key is typed as plain characters, never through kana-kanji conversion.
    ImmAssociateContext(GetDlgItem(dialog, IDC_NEW_KEY_TEXT), nullptr);
}

INT_PTR CALLBACK KeyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (EndOnCancel(dialog, message, wParam))
        return TRUE;
    if (message == WM_INITDIALOG) {
        OnInitDialog(dialog, reinterpret_cast<const KeyDialogKind *>(lParam));
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        reinterpret_cast<const KeyDialogKind *>(GetWindowLongPtrW(dialog, DWLP_USER))->onOk(dialog);
        return TRUE;
    }
    return FALSE;
}

INT_PTR RunKeyDialog(HINSTANCE instance, int id, HWND owner, const KeyDialogKind &kind)
{
    return RunModalDialog(instance, id, owner, KeyDialogProc, reinterpret_cast<LPARAM>(&kind));
}

} // namespace

bool DiaryHasKey()
{
    return wcscmp(settings.lockKey, kNoKeyMarker) != 0;
}

INT_PTR RunKeyEntryDialog(HINSTANCE instance, HWND owner)
{
    return RunKeyDialog(instance, IDD_KEY_ENTRY, owner, kEntryDialog);
}

INT_PTR RunKeySetupDialog(HINSTANCE instance, HWND owner)
{
    return RunKeyDialog(instance, IDD_KEY_SETUP, owner, kSetupDialog);
}
