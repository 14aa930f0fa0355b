#pragma once
#include "framework.h"
#include "sync_options.h"

#include <string>

// The user confirms the date conditions of the run and that the device is connected. Reads the
// state file when it opens and writes it on OK; IDOK, or IDCANCEL when the run is abandoned.
class CConditionsDialog : public CDialog {
public:
    CConditionsDialog(SyncOptions &options, const std::wstring &stateFile);

    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void SetEditable(int editId, BOOL editable);
    // Where the pass keeps what it replaces or deletes, and for how long.
    void ShowBackupFolder();
    void ShowCondition(int editId, const std::wstring &value, const wchar_t *openValue);
    std::wstring ConditionText(int editId, const wchar_t *emptyValue) const;

    SyncOptions &options;
    std::wstring stateFile;
};
