/*
 * Lets the user edit what an alarm does, with the message, program and four check boxes held in
 * m_actions. One exchange routine moves them both ways between m_actions and the controls. Each
 * click or text change reads the controls back first and then decides whether OK can be pressed.
 */
#include "action_dialog.h"
#include "resource.h"

#include <algorithm>

namespace {

constexpr int kMaxMessageLength = 20;
constexpr wchar_t kBrowseTitle[] = L"起動ＡＰのパス";

// The framework exchanges texts as its own strings; maxChars -1 leaves the length alone.
void ExchangeText(CDataExchange *dx, int id, std::wstring &value, int maxChars = -1)
{
    CString text = value.c_str();
    DDX_Text(dx, id, text);
    if (maxChars >= 0)
        DDV_MaxChars(dx, text, maxChars);
    // Filling the controls leaves value untouched; only a save copies text back.
    if (dx->m_bSaveAndValidate)
        value = text.Str();
}

} // namespace

CAlarmActionDlg::CAlarmActionDlg(CWindow *parent) : CDialog(IDD_ALARM_ACTION, parent) {}

BOOL CAlarmActionDlg::OnInitDialog()
{
    // A request may bring a longer message than can be typed; it stays editable as a whole.
    messageLimit = std::max(kMaxMessageLength, static_cast<int>(m_actions.message.size()));
    // The base call's first exchange needs the limit: a 100-character message gives 100, a
    // five-character one 20.
    return CDialog::OnInitDialog();
}

void CAlarmActionDlg::DoDataExchange(CDataExchange *dx)
{
    ExchangeText(dx, IDC_MESSAGE, m_actions.message, messageLimit);
    ExchangeText(dx, IDC_PROGRAM, m_actions.program);
    DDX_Check(dx, IDC_SOUND, m_actions.sound);
    DDX_Check(dx, IDC_EXECUTE, m_actions.execute);
    DDX_Check(dx, IDC_SHOW_MESSAGE, m_actions.dialog);
    DDX_Check(dx, IDC_LIGHT, m_actions.light);
}

BOOL CAlarmActionDlg::OnCommand(UINT id, UINT code, HWND control)
{
    switch (id) {
    case IDC_SOUND:
    case IDC_LIGHT:
    case IDC_SHOW_MESSAGE:
    case IDC_EXECUTE:
        if (code != BN_CLICKED)
            return FALSE;
        OnActionChanged();
        return TRUE;
    case IDC_MESSAGE:
    case IDC_PROGRAM:
        if (code != EN_CHANGE)
            return FALSE;
        OnActionChanged();
        return TRUE;
    case IDC_BROWSE:
        if (code != BN_CLICKED)
            return FALSE;
        OnBrowse();
        return TRUE;
    }
    return CDialog::OnCommand(id, code, control);
}

// Edits reach m_actions at once, not only at OK, so it can hold them even after a cancel.
void CAlarmActionDlg::OnActionChanged()
{
    UpdateData(TRUE);
    ApplyOkRule();
}

void CAlarmActionDlg::OnBrowse()
{
    CFileDialog dialog(L"EXE", nullptr, OFN_HIDEREADONLY, nullptr, this);
    dialog.m_ofn.lpstrTitle = kBrowseTitle;
    if (dialog.DoModal() != IDOK)
        return;
    // Reading must come before the path is set, or the old text of IDC_PROGRAM would overwrite the
    // chosen path.
    UpdateData(TRUE);
    m_actions.program = dialog.GetPathName().Str();
    UpdateData(FALSE);
    ApplyOkRule();
}

void CAlarmActionDlg::ApplyOkRule()
{
    GetDlgItem(IDOK).EnableWindow(m_actions.Complete());
}
