#pragma once
#include <string>

#include "framework.h"
#include "install_location.h"

struct SetupNotice;

// The setup program's one dialog: shows the recorded install folder and, on "はい", records
// the folder typed and points the help pages at it. It may be used any number of times before
// it is closed with the caption's OK or close button.
class SetupDialog : public CDialog {
public:
    explicit SetupDialog(std::wstring locationPath = kInstallLocationPath);

    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    // The last "はい" of the run did not record the folder.
    bool RecordFailed() const { return recordFailed; }

private:
    void SetIcons();
    void RecordFolder();
    void Show(const SetupNotice &notice);

    std::wstring locationPath;
    bool recordFailed = false;
};
