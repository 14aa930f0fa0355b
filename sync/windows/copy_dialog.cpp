/*
 * Runs the copying part of a pass behind a modal animation. Opening puts the pass into copying and
 * shows the window, the first paint posts IDM_COPY_START, and Copy then runs the pass from the
 * command handler. A run that reaches its end posts IDM_COPY_DONE, which turns into WM_CLOSE,
 * while a cancel arrives in OnCancel with Run still on the stack.
 */
#include "copy_dialog.h"
#include "resource.h"

namespace {

constexpr wchar_t kClipFile[] = L"Sync.avi";

} // namespace

CCopyDialog::CCopyDialog(SyncPass &pass) : CDialog(IDD_COPY), pass(pass) {}

BOOL CCopyDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    started = false;
    pass.StartCopying();
    CenterWindow();
    ShowWindow(SW_SHOW);
    animation.Attach(GetDlgItem(IDC_ANIMATION).GetSafeHwnd());
    if (!animation.Open(kClipFile)) {
        CString text;
        text.Format(L"Error opening File [%s]", kClipFile);
        AppMessageBox(text);
    }
    return TRUE;
}

// The copies start from the first paint, so that the window is seen while they run.
void CCopyDialog::OnPaint()
{
    if (started)
        return;
    started = true;
    // Posted, not called, so that painting returns before the long run begins; `started` keeps
    // later paints from posting a second run.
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
    switch (pass.Run(true)) {
    case SyncPass::Stop::BothMissing:
        // The window stays until the user closes it.
        MessageBox(L"指定のﾌｧｲﾙが見つかりません", L"ERROR", MB_OK | MB_ICONEXCLAMATION);
        return;
    case SyncPass::Stop::CopyingStopped: return; // closed already
    case SyncPass::Stop::End:
    case SyncPass::Stop::CopyNeeded: break;
    }
    PostMessage(WM_COMMAND, IDM_COPY_DONE);
}

void CCopyDialog::OnCancel()
{
    pass.StopCopying();
    animation.Close();
    EndDialog(IDCANCEL);
}
