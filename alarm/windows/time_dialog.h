#pragma once
#include "action_dialog.h"
#include "framework.h"
#include "record.h"

// Kinds of alarm time the time dialog offers (radio group from IDC_KIND_DATE).
enum AlarmTimeKind : int {
    kNoKind = -1,
    kDateKind = 0,
    kMinutesAfterKind = 1,
    kRepeatKind = 2,
};

// The time dialog (template 131): when a new or a changed alarm goes off. The list reads the
// members after it closed with OK.
class CAlarmTimeDlg : public CDialog {
public:
    // changed: the record being changed (read only), or null for a new alarm.
    CAlarmTimeDlg(CWindow *parent, const AlarmRecord *changed);

    int m_kind = kNoKind;
    UINT m_year = 0;
    UINT m_month = 0;
    UINT m_day = 0;
    UINT m_hour = 0;
    UINT m_minute = 0;
    UINT m_minutesAfter = 0;
    UINT m_repeatHour = 0;
    UINT m_repeatMinute = 0;
    uint16_t m_repeatChoice = 0; // 0 every day, 1 Monday ... 7 Sunday
    AlarmActions m_actions;
    bool m_actionsVisited = false;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;

private:
    void OnActions();

    const AlarmRecord *changed;
    CComboBox m_repeatCombo;
};
