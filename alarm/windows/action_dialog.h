#pragma once
#include "framework.h"

// What an alarm does when it comes due: flags 0/1 and the texts they use.
struct AlarmActions {
    int sound = 0;
    int execute = 0;
    int dialog = 0;
    int light = 0;
    CString message;
    CString program;

    bool AnyFlag() const { return sound || execute || dialog || light; }
    // At least one action, and the text of every ticked action that needs one.
    bool Complete() const;
};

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
