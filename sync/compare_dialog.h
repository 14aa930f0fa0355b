#pragma once
#include "framework.h"
#include "sync_engine.h"

// Runs the pass over every name, showing each name's two paths and times, and opens the copy
// window for each name that needs a copy. Closes the device connection and itself at the end.
class CCompareDialog : public CDialog {
public:
    CCompareDialog(SyncEngine &engine, const SyncOptions &options);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;

private:
    void RunPass();

    SyncEngine &engine;
    const SyncOptions &options;
    bool started = false;
};
