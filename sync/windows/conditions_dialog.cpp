#include "conditions_dialog.h"
#include "backup_names.h"
#include "condition_text.h"
#include "conditions_file.h"
#include "resource.h"
#include "engine.h"

#include <cwchar>
#include <utility>

CConditionsDialog::CConditionsDialog(SyncOptions &options, const std::wstring &stateFile,
                                     DeviceCheck deviceReady)
    : CDialog(IDD_CONDITIONS), options(options), stateFile(stateFile),
      deviceReady(std::move(deviceReady))
{
}

void CConditionsDialog::SetEditable(int editId, BOOL editable)
{
    SendDlgItemMessage(editId, EM_SETREADONLY, !editable);
}

// An open end of the period is shown as an empty box.
void CConditionsDialog::ShowCondition(int editId, const std::wstring &value,
                                      const wchar_t *openValue)
{
    SetDlgItemText(editId, value == openValue ? L"" : value.c_str());
}

std::wstring CConditionsDialog::ConditionText(int editId, const wchar_t *emptyValue) const
{
    std::wstring text = WithAsciiDigits(GetDlgItemText(editId).Str());
    return text.empty() ? std::wstring(emptyValue) : text;
}

BOOL CConditionsDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadConditions(stateFile, options);
    bool period = !options.dateFrom.empty();
    if (period) {
        ShowCondition(IDC_PERIOD_FROM, options.dateFrom, kOpenPeriodStart);
        if (!options.dateTo.empty())
            ShowCondition(IDC_PERIOD_TO, options.dateTo, kOpenPeriodEnd);
    }
    CheckDlgButton(IDC_PERIOD_CHECK, period ? BST_CHECKED : BST_UNCHECKED);
    SetEditable(IDC_PERIOD_FROM, period);
    SetEditable(IDC_PERIOD_TO, period);

    bool days = !options.days.empty();
    if (days)
        SetDlgItemText(IDC_DAYS, options.days.c_str());
    CheckDlgButton(IDC_DAYS_CHECK, days ? BST_CHECKED : BST_UNCHECKED);
    SetEditable(IDC_DAYS, days);
    CheckDlgButton(IDC_CALENDAR_CHECK, options.dayCalendar ? BST_CHECKED : BST_UNCHECKED);
    ShowBackupFolder();
    return TRUE;
}

void CConditionsDialog::ShowBackupFolder()
{
    const int backupDays = BackupDays(options.backupDays);
    wchar_t label[96];
    if (backupDays == 0)
        swprintf(label, std::size(label), L"置き換え・削除の前の内容の保存先（すべて残します）:");
    else
        swprintf(label, std::size(label), L"置き換え・削除の前の内容の保存先（%d日間残します）:",
                 backupDays);
    SetDlgItemText(IDC_BACKUP_LABEL, label);
    SetDlgItemText(IDC_BACKUP_FOLDER, BackupFolder(PatternFolder(options.pcPattern)).c_str());
}

BOOL CConditionsDialog::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED && id == IDC_PERIOD_CHECK) {
        BOOL checked = IsDlgButtonChecked(IDC_PERIOD_CHECK) == BST_CHECKED;
        SetEditable(IDC_PERIOD_FROM, checked);
        SetEditable(IDC_PERIOD_TO, checked);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DAYS_CHECK) {
        SetEditable(IDC_DAYS, IsDlgButtonChecked(IDC_DAYS_CHECK) == BST_CHECKED);
        return TRUE;
    }
    return CDialog::OnCommand(id, code, control);
}

void CConditionsDialog::OnOK()
{
    const bool daysChecked = IsDlgButtonChecked(IDC_DAYS_CHECK) == BST_CHECKED;
    if (daysChecked && !OnlyDigits(ConditionText(IDC_DAYS, L""))) {
        AppMessageBox(L"更新日指定の日数は数字で入力して下さい。");
        GetDlgItem(IDC_DAYS).SetFocus();
        SendDlgItemMessage(IDC_DAYS, EM_SETSEL, 0, -1);
        return;
    }
    std::wstring failure;
    if (deviceReady && !deviceReady(&failure)) {
        AppMessageBox(failure.c_str());
        return;
    }
    if (IsDlgButtonChecked(IDC_PERIOD_CHECK) == BST_CHECKED) {
        options.dateFrom = ConditionText(IDC_PERIOD_FROM, kOpenPeriodStart);
        options.dateTo = ConditionText(IDC_PERIOD_TO, kOpenPeriodEnd);
    } else {
        options.dateFrom.clear();
        options.dateTo.clear();
    }
    if (daysChecked)
        options.days = ConditionText(IDC_DAYS, L"30");
    else
        options.days.clear();
    options.dayCalendar = IsDlgButtonChecked(IDC_CALENDAR_CHECK) == BST_CHECKED;
    SaveConditions(stateFile, options); // a state file that cannot be written only loses a default
    EndDialog(IDOK);
}

void CConditionsDialog::OnCancel()
{
    if (MessageBox(L"同期を取りやめますか？", L"同期のキャンセルが選択されました。",
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        EndDialog(IDCANCEL);
}
