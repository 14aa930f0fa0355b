/*
 * Runs a modal dialog and turns its window messages into handler calls. DoModal passes the
 * object's address through DialogBoxParamW; DialogProc stores it in the window at WM_INITDIALOG
 * and hands messages to OnMessage, which calls the On... handlers. UpdateData moves values between
 * controls and members through a derived DoDataExchange, and its exchanging flag makes OnMessage
 * hold back control notifications meanwhile.
 */
#include "framework_dialog.h"
#include "framework_caption_ok.h"
#include "framework_controls.h"
#include "framework_ddx.h"

CDialog::CDialog(UINT templateId, CWindow *parent) : templateId(templateId), parent(parent) {}

INT_PTR CDialog::DoModal()
{
    EnsureCommonControls();
    HWND owner = parent ? parent->m_hWnd : nullptr;
    INT_PTR result = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(templateId), owner,
                                     &CDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // The window is gone once the call returns, so the stale handle is dropped.
    m_hWnd = nullptr;
    return result;
}

void CDialog::EndDialog(int result)
{
    ::EndDialog(m_hWnd, result);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    // A handler that reads the controls on every change would otherwise run while they are
    // still being filled, and read half-filled controls over the members.
    if (exchanging)
        return FALSE;
    exchanging = true;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    exchanging = false;
    return !dx.m_bFailed;
}

void CDialog::DoDataExchange(CDataExchange *) {}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::OnCommand(UINT id, UINT code, HWND)
{
    // BN_CLICKED is 0, the code that menu commands and the system's own Enter, Esc and close-box
    // commands carry too, so they pass here as button clicks do.
    if (code != BN_CLICKED)
        return FALSE;
    switch (id) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    }
    return FALSE;
}

BOOL CDialog::OnNotify(UINT, NMHDR *, LRESULT *)
{
    return FALSE;
}

void CDialog::OnPaint() {}

void CDialog::OnDestroy() {}

INT_PTR CDialog::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN)
            AddCaptionOkButton(m_hWnd);
        return OnInitDialog();
    case WM_COMMAND:
        // Commands that come from no control have a zero lParam and still pass during an exchange.
        if (exchanging && lParam != 0) // a control's notification
            return TRUE;
        return OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    case WM_NOTIFY: {
        if (exchanging) // held back like the commands; the control gets the default answer
            return FALSE;
        LRESULT result = 0;
        if (!OnNotify(static_cast<UINT>(wParam), reinterpret_cast<NMHDR *>(lParam), &result))
            return FALSE;
        // The return value only says handled or not; the answer itself travels in DWLP_MSGRESULT.
        // It is set after OnNotify because messages sent inside the handler could overwrite it.
        SetWindowLongPtrW(m_hWnd, DWLP_MSGRESULT, result);
        return TRUE;
    }
    case WM_PAINT:
        OnPaint();
        return FALSE; // the dialog still paints itself
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    }
    return FALSE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto *dialog = reinterpret_cast<CDialog *>(lParam);
        // Later messages do not carry the pointer, so it is kept in the window. Both it and m_hWnd
        // must be set before OnMessage runs, which uses the handle at once.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
    }
    auto *dialog = reinterpret_cast<CDialog *>(GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog) // messages before WM_INITDIALOG (WM_SETFONT) need nothing of ours
        return FALSE;
    return dialog->OnMessage(message, wParam, lParam);
}
