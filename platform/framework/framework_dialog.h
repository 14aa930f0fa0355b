#pragma once
#include <windows.h>
#include "framework_window.h"

class CDataExchange;

// A modal dialog from a template in the program's resources. Derived dialogs override the
// handlers they need; the dialog procedure dispatches each message to one of them.
class CDialog : public CWindow {
public:
    explicit CDialog(UINT templateId, CWindow *parent = nullptr);

    // Runs the dialog; the value given to EndDialog, or -1 when it could not be created.
    virtual INT_PTR DoModal();
    void EndDialog(int result);

    // Exchanges the members with the controls (DoDataExchange): into the controls when
    // saveAndValidate is FALSE, back with validation when TRUE. FALSE when a field failed:
    // its message was shown and the focus is on it. While it runs, notifications of the
    // controls (EN_CHANGE of a filled edit, WM_NOTIFY) are not passed to the handlers, and a
    // nested call does nothing and answers FALSE.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange *dx);

    // Fills the controls (UpdateData(FALSE)); TRUE lets the system set the focus.
    virtual BOOL OnInitDialog();
    // Reads the controls back with validation and ends with IDOK; stays open on a failed field.
    virtual void OnOK();
    // Ends with IDCANCEL (also the close box and Esc).
    virtual void OnCancel();
    // WM_COMMAND, including commands posted to the dialog; TRUE when handled. The default
    // sends IDOK to OnOK and IDCANCEL to OnCancel.
    virtual BOOL OnCommand(UINT id, UINT code, HWND control);
    // WM_NOTIFY; TRUE when handled, with *result as the message result.
    virtual BOOL OnNotify(UINT id, NMHDR *header, LRESULT *result);
    // Called on every WM_PAINT before the dialog's own painting.
    virtual void OnPaint();
    // WM_DESTROY: free what OnInitDialog made.
    virtual void OnDestroy();
    // Every message reaches here first; the default dispatches to the handlers above.
    // Returns what the dialog procedure returns (TRUE when handled).
    virtual INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    UINT templateId;
    CWindow *parent;
    bool exchanging = false;
};
