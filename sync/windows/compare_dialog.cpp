#include "compare_dialog.h"
#include "copy_dialog.h"
#include "day_calendar.h"
#include "summary.h"
#include "rapi.h"
#include "resource.h"

namespace {

const int kNameControls[] = {IDC_PC_PATH, IDC_PC_TIME, IDC_DEVICE_PATH, IDC_DEVICE_TIME};

} // namespace

CCompareDialog::CCompareDialog(SyncEngine &engine, const SyncOptions &options)
    : CDialog(IDD_COMPARE), engine(engine), options(options), pass(engine, options, *this)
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

void CCompareDialog::OnCancel()
{
    if (!running)
        EndDialog(IDCANCEL);
}

void CCompareDialog::ShowName(const std::wstring &pcPath, const std::wstring &pcTime,
                              const std::wstring &devicePath, const std::wstring &deviceTime)
{
    shown[0] = pcPath;
    shown[1] = pcTime;
    shown[2] = devicePath;
    shown[3] = deviceTime;
    drawn = false;
    KeepDrawing();
}

void CCompareDialog::KeepDrawing()
{
    if (!drawTimer.Due())
        return;
    DrawNow();
    HandleWaitingMessages();
}

void CCompareDialog::DrawNow()
{
    if (!drawn) {
        for (size_t i = 0; i < std::size(kNameControls); ++i)
            SetDlgItemText(kNameControls[i], shown[i].c_str());
        drawn = true;
    }
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CCompareDialog::RunPass()
{
    running = true;
    engine.SetProgress([this] { KeepDrawing(); });
    pass.Start();
    while (pass.Run(false) == SyncPass::Stop::CopyNeeded) {
        if (CCopyDialog(pass).DoModal() == -1)
            pass.Run(true); // without its window the copies are still made
    }
    engine.SetProgress(nullptr);
    PegRapiUninit();
    const PassSummary &summary = pass.Summary();
    std::wstring calendarFailure;
    if (options.dayCalendar)
        calendarFailure = KeepDayCalendar(PatternFolder(options.pcPattern),
                                          summary.toPc > 0 || summary.deleted > 0);
    AppMessageBox((SummaryText(summary) + calendarFailure).c_str(),
                  summary.AllMade() && calendarFailure.empty() ? MB_ICONINFORMATION
                                                               : MB_ICONEXCLAMATION);
    running = false;
    PostMessage(WM_CLOSE);
}
