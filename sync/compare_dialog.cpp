/*
 * Shows the names the engine lists, one after another, and opens a modal copy window for each
 * whose times call for a copy. The first paint posts IDM_PASS_START, and OnCommand answers it with
 * RunPass, which works through the whole pass inside that one message and then posts the window's
 * close.
 */
#include "compare_dialog.h"
#include "copy_dialog.h"
#include "device_clock.h"
#include "rapi.h"
#include "resource.h"
#include "time_text.h"

CCompareDialog::CCompareDialog(SyncEngine &engine, const SyncOptions &options)
    : CDialog(IDD_COMPARE), engine(engine), options(options)
{
}

BOOL CCompareDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    started = false;
    return TRUE;
}

// The pass starts from the first paint, so that the window is seen while it runs.
void CCompareDialog::OnPaint()
{
    if (started)
        return;
    // Set before anything else, because the repaints RunPass forces come back here and would
    // otherwise post further passes.
    started = true;
    CenterWindow();
    ShowWindow(SW_SHOW);
    PostMessage(WM_COMMAND, IDM_PASS_START);
}

BOOL CCompareDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDM_PASS_START) {
        RunPass();
        return TRUE;
    }
    return CDialog::OnCommand(id, code, control);
}

void CCompareDialog::RunPass()
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    // Worked out once before the loop, so that every name is measured against the same limit even
    // when the pass runs past midnight.
    const std::wstring threshold = RecentThreshold(options.days, now);
    const std::wstring pcFolder = PatternFolder(options.pcPattern);
    const std::wstring deviceFolder = PatternFolder(options.devicePattern);
    for (const ListedName &listed : engine.ListNames(options)) {
        std::wstring pcPath = NamePath(pcFolder, listed.name);
        std::wstring devicePath = NamePath(deviceFolder, listed.name);
        if (!PathsFit(pcPath, devicePath))
            continue;
        FileTimes times = SyncEngine::ReadTimes(listed);
        SetDlgItemText(IDC_PC_PATH, pcPath.c_str());
        SetDlgItemText(IDC_PC_TIME, times.pc.c_str());
        SetDlgItemText(IDC_DEVICE_PATH, devicePath.c_str());
        SetDlgItemText(IDC_DEVICE_TIME, times.device.c_str());
        // The loop pumps no messages itself between names, so the new texts have to be painted at
        // once to be seen.
        Invalidate();
        UpdateWindow();
        if (NeedsCopy(times.pc, times.device, threshold))
            CCopyDialog(engine, pcPath, devicePath, listed).DoModal();
    }
    PegRapiUninit();
    PostMessage(WM_CLOSE);
}
