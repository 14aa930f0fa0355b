/*
 * Plays a clip while the engine copies one name, then closes the window. The first paint posts
 * IDM_COPY_START, which runs Copy; Copy posts IDM_COPY_DONE, which in turn posts WM_CLOSE.
 */
#include "copy_dialog.h"
#include "resource.h"

namespace {

// A relative name, so the clip is looked for from the current directory.
constexpr wchar_t kClipFile[] = L"Sync.avi";

} // namespace

CCopyDialog::CCopyDialog(SyncEngine &engine, const std::wstring &pcPath,
                         const std::wstring &devicePath, const ListedName &listed)
    : CDialog(IDD_COPY), engine(engine), pcPath(pcPath), devicePath(devicePath), listed(listed)
{
}

BOOL CCopyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    started = false;
    CenterWindow();
    ShowWindow(SW_SHOW);
    animation.Attach(GetDlgItem(IDC_ANIMATION).GetSafeHwnd());
    // A clip that cannot be opened costs only a message; the copy still starts with the first
    // paint.
    if (!animation.Open(kClipFile)) {
        CString text;
        text.Format(L"Error opening File [%s]", kClipFile);
        AppMessageBox(text);
    }
    return TRUE;
}

// The copy starts from the first paint, so that the window is seen while it runs.
void CCopyDialog::OnPaint()
{
    if (started)
        return;
    started = true;
    PostMessage(WM_COMMAND, IDM_COPY_START);
}

BOOL CCopyDialog::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDM_COPY_START: Copy(); return TRUE;
    case IDM_COPY_DONE: PostMessage(WM_CLOSE); return TRUE;
    }
    return CDialog::OnCommand(id, code, control);
}

void CCopyDialog::Copy()
{
    // BothMissing is the one outcome that skips IDM_COPY_DONE; any other closes the window without
    // a message from here.
    if (engine.CopyOne(pcPath, devicePath, &listed) == CopyOutcome::BothMissing) {
        // The window stays until the user closes it.
        MessageBox(L"指定のﾌｧｲﾙが見つかりません", L"ERROR", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    PostMessage(WM_COMMAND, IDM_COPY_DONE);
}

void CCopyDialog::OnCancel()
{
    engine.RequestStop();
    animation.Close();
    EndDialog(IDCANCEL);
}
