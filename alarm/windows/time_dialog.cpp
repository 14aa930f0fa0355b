/*
 * Lets the user choose when an alarm goes off and leaves the result in public members for the
 * caller. One table drives both the exchange and the range checks of the number fields, while the
 * repeat list is filled on opening and read back in OnOK. The actions come from a second dialog,
 * and m_actionsVisited tells OnOK whether they were already settled there.
 */
#include "time_dialog.h"
#include "local_times.h"
#include "resource.h"

namespace {

// The position is the value of m_repeatChoice, so entry 2 is Tuesday; another order would change
// what the numbers mean.
constexpr const wchar_t *kRepeatChoices[] = {
    L"毎日",       L"毎週月曜日", L"毎週火曜日", L"毎週水曜日",
    L"毎週木曜日", L"毎週金曜日", L"毎週土曜日", L"毎週日曜日",
};

// The number fields in the order they are exchanged and checked, with the values each accepts.
struct NumberField {
    int id;
    UINT CAlarmTimeDlg::*value;
    UINT minimum;
    UINT maximum;
};

constexpr NumberField kNumberFields[] = {
    {IDC_MONTH, &CAlarmTimeDlg::m_month, 1, 12},
    {IDC_DAY, &CAlarmTimeDlg::m_day, 1, 31},
    {IDC_HOUR, &CAlarmTimeDlg::m_hour, 0, 23},
    {IDC_MINUTE, &CAlarmTimeDlg::m_minute, 0, 59},
    {IDC_AFTER_MINUTES, &CAlarmTimeDlg::m_minutesAfter, 1, 120},
    {IDC_YEAR, &CAlarmTimeDlg::m_year, kFirstAlarmYear, kLastAlarmYear},
    {IDC_REPEAT_HOUR, &CAlarmTimeDlg::m_repeatHour, 0, 23},
    {IDC_REPEAT_MINUTE, &CAlarmTimeDlg::m_repeatMinute, 0, 59},
};

} // namespace

CAlarmTimeDlg::CAlarmTimeDlg(CWindow *parent, const AlarmRecord *changed)
    : CDialog(IDD_ALARM_TIME, parent), changed(changed)
{
}

void CAlarmTimeDlg::DoDataExchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_REPEAT_CHOICE, m_repeatCombo);
    DDX_Radio(dx, IDC_KIND_DATE, m_kind);
    for (const NumberField &field : kNumberFields) {
        DDX_Text(dx, field.id, this->*field.value);
        DDV_MinMaxUInt(dx, this->*field.value, field.minimum, field.maximum);
    }
}

BOOL CAlarmTimeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const wchar_t *choice : kRepeatChoices)
        m_repeatCombo.AddString(choice);
    m_repeatCombo.SetCurSel(m_repeatChoice);
    return TRUE;
}

BOOL CAlarmTimeDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (id == IDC_ACTIONS && code == BN_CLICKED) {
        OnActions();
        return TRUE;
    }
    return CDialog::OnCommand(id, code, control);
}

void CAlarmTimeDlg::OnActions()
{
    // Set before the dialog opens, so that OnOK keeps what the branches below put in m_actions
    // even after a cancel.
    m_actionsVisited = true;
    CAlarmActionDlg actionDialog(this);
    if (m_actions.AnyFlag()) {
        actionDialog.m_actions = m_actions;
    } else if (!changed) {
        // A new alarm sounds unless the user says otherwise, even when this dialog is cancelled.
        m_actions.sound = 1;
        actionDialog.m_actions.sound = 1;
    } else {
        m_actions = ActionsOn(*changed);
        actionDialog.m_actions = m_actions;
    }
    if (actionDialog.DoModal() == IDOK)
        m_actions = actionDialog.m_actions;
}

void CAlarmTimeDlg::OnOK()
{
    int selected = m_repeatCombo.GetCurSel();
    // With nothing selected GetCurSel gives CB_ERR, -1, which would turn into 65535 as a uint16_t;
    // it counts as 0, every day.
    m_repeatChoice = static_cast<uint16_t>(selected == CB_ERR ? 0 : selected);
    if (!m_actionsVisited) {
        if (changed)
            m_actions = *changed;
        else
            m_actions.sound = 1;
    }
    CDialog::OnOK();
}
