#pragma once
#include "framework.h"
#include "record.h"

// The action dialog (template 135): what the alarm does.
class CAlarmActionDlg : public CDialog {
public:
    explicit CAlarmActionDlg(CWindow *parent);

    AlarmActions m_actions;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnActionChanged();
    void OnBrowse();
    void ApplyOkRule();

    // Typed text is held to 20 characters; a longer message the alarm already has is kept.
    int messageLimit = 0;
};
