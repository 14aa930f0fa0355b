/*
 * Connects the dialog's controls to the reading and recording steps. Opening it fills the folder
 * box; each press of the record button runs RecordInstallFolder and overwrites recordFailed, so a
 * later success clears an earlier failure.
 */
#include "setup_dialog.h"

#include "install_steps.h"
#include "resource.h"
#include "setup_messages.h"

SetupDialog::SetupDialog(std::wstring locationPath)
    : CDialog(IDD_SETUP), locationPath(std::move(locationPath))
{
}

BOOL SetupDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcons();
    CenterWindow();
    std::wstring folder;
    // A failed read is reported without ending the dialog, so a folder can still be typed.
    if (std::optional<SetupNotice> failure = ReadRecordedFolder(locationPath, &folder))
        Show(*failure);
    SetDlgItemText(IDC_FOLDER, folder.c_str());
    return TRUE;
}

BOOL SetupDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_RECORD_FOLDER && code == BN_CLICKED) {
        RecordFolder();
        return TRUE;
    }
    return CDialog::OnCommand(id, code, control);
}

void SetupDialog::SetIcons()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (BOOL big : {TRUE, FALSE}) {
        int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
        // LR_SHARED leaves the icons to the system, so they are not destroyed here.
        HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(IDI_SETUP), IMAGE_ICON, size, size, LR_SHARED);
        if (icon)
            SetIcon(static_cast<HICON>(icon), big);
    }
}

void SetupDialog::RecordFolder()
{
    CString folder = GetDlgItemText(IDC_FOLDER);
    SetupNotice notice = RecordInstallFolder(locationPath, folder.Str());
    // Any notice text other than kSetupDone counts as failure.
    recordFailed = notice.text != kSetupDone;
    Show(notice);
}

void SetupDialog::Show(const SetupNotice &notice)
{
    const wchar_t *caption = notice.caption == NoticeCaption::Error ? kErrorCaption : nullptr;
    MessageBox(notice.text.c_str(), caption, MB_OK);
}
