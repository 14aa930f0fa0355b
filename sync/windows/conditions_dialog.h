#pragma once
#include "framework.h"
#include "options.h"

#include <functional>
#include <string>

// Asked on OK whether the run can go on with the device as it is now; false with the message
// that says what is missing.
using DeviceCheck = std::function<bool(std::wstring *failureMessage)>;

// The user confirms the date conditions of the run and that the device is connected. Reads the
// state file when it opens and writes it on OK; IDOK, or IDCANCEL when the run is abandoned.
// When the device check fails on OK its message is shown and the dialog stays, so that the
// user can connect the device and press OK again.
class CConditionsDialog : public CDialog {
public:
    CConditionsDialog(SyncOptions &options, const std::wstring &stateFile,
                      DeviceCheck deviceReady = {});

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
    DeviceCheck deviceReady;
};
