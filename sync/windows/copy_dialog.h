#pragma once
#include "framework.h"
#include "pass.h"

// Shows the animation while the pass copies: opened at a name that needs a copy, it goes on
// through the rest of the pass and closes itself at its end. ｷｬﾝｾﾙ stops the copy under way and
// closes it; the pass then goes on in the compare window.
class CCopyDialog : public CDialog {
public:
    explicit CCopyDialog(SyncPass &pass);

    BOOL OnInitDialog() override;
    void OnPaint() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    void OnCancel() override;

private:
    void Copy();

    SyncPass &pass;
    CAnimateCtrl animation;
    bool started = false;
};
