#pragma once
#include "framework.h"
#include "sync_engine.h"

#include <string>

// Shows the animation while one name is copied; closes itself once the copy is done.
class CCopyDialog : public CDialog {
public:
    CCopyDialog(SyncEngine &engine, const std::wstring &pcPath, const std::wstring &devicePath,
                const ListedName &listed);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    void OnCancel() override;

private:
    void Copy();

    SyncEngine &engine;
    std::wstring pcPath;
    std::wstring devicePath;
    ListedName listed;
    CAnimateCtrl animation;
    bool started = false;
};
