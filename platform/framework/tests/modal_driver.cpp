/*
 * Runs a modal dialog under a script: RunModal publishes its local Driver through one pointer, and
 * the timer, dispatched by the dialog's message loop, lets Tick perform one step at a time. With a
 * single pointer, runs must not nest.
 */
#include "modal_driver.h"

namespace {

constexpr UINT kTickMs = 10;
constexpr int kTicksAfterLastStep = 100;

struct Driver {
    CDialog *dialog;
    std::vector<DialogStep> steps;
    size_t next = 0;
    int idleTicks = 0;
};
Driver *driver = nullptr;

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    HWND window = driver->dialog->m_hWnd;
    if (!window || !IsWindow(window))
        return;
    if (driver->next < driver->steps.size()) {
        // Advanced before the step runs: if the step opens a modal loop of its own, the ticks that
        // arrive there go on to the next step.
        DialogStep step = driver->steps[driver->next++];
        step(window);
    } else if (++driver->idleTicks > kTicksAfterLastStep) {
        EndDialog(window, kDialogLeftOpen);
    }
}

} // namespace

INT_PTR RunModal(CDialog &dialog, std::vector<DialogStep> steps)
{
    Driver state{&dialog, std::move(steps)};
    driver = &state;
    UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, &Tick);
    INT_PTR result = dialog.DoModal();
    KillTimer(nullptr, timer);
    driver = nullptr;
    return result;
}

void ClickButton(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

void SetControlText(HWND dialog, int id, const wchar_t *text)
{
    SetDlgItemTextW(dialog, id, text);
}
