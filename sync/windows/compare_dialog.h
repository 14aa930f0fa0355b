#pragma once
#include "framework.h"
#include "pass.h"
#include "window_pump.h"

// Runs the pass over every name, showing each name's two paths and times, and opens the copy
// window for the names that need a copy. Ends with the pass's summary, closes the device
// connection and then itself. With the calendar chosen, the calendar file follows the PC's days.
class CCompareDialog : public CDialog, private PassView {
public:
    CCompareDialog(SyncEngine &engine, const SyncOptions &options);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    // The pass cannot be stopped: the close box only closes the window once it is done.
    void OnCancel() override;

    // What the pass did, once the window has closed.
    const PassSummary &Summary() { return pass.Summary(); }
    // For measuring what keeping old contents costs: the pass keeps none.
    void KeepNoBackups() { pass.KeepNoBackups(); }

private:
    void RunPass();
    // The name is kept and drawn at most every DrawTimer interval; the texts of names passed
    // over in between are never set.
    void ShowName(const std::wstring &pcPath, const std::wstring &pcTime,
                  const std::wstring &devicePath, const std::wstring &deviceTime) override;
    void KeepDrawing() override;
    void DrawNow() override;

    SyncEngine &engine;
    const SyncOptions &options;
    SyncPass pass;
    std::wstring shown[4]; // PC path, PC time, device path, device time
    bool drawn = true;     // the controls hold the name kept in shown
    DrawTimer drawTimer;
    bool started = false;
    bool running = false;
};
