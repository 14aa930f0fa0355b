#include "sync_app.h"
#include "command_line.h"
#include "compare_dialog.h"
#include "conditions_dialog.h"
#include "conditions_file.h"
#include "device_files.h"
#include "pc_files.h"
#include "rapi.h"

SyncApp::SyncApp() : CApplication(L"Trunvo") {}

std::wstring NotConnectedMessage()
{
    return std::wstring(L"CEと接続されていません。接続を確認して下さい。\n"
                        L"接続先の設定: HKEY_CURRENT_USER\\") +
           kRemoteDeviceKey + L" の " + kRemoteDeviceRootValue;
}

BOOL SyncApp::InitInstance()
{
    Enable3dControls();
    RunSync(m_lpCmdLine, StateFilePath());
    return FALSE;
}

void RunSync(const wchar_t *commandLine, const std::wstring &stateFile)
{
    SyncOptions options;
    CString line = commandLine;
    if (line.TrimRight().IsEmpty()) {
        AppMessageBox(L"次期バージョンでできれば自由なコピー機能を提供します。\n"
                      L"ただいま機能は開発中です。");
        return;
    }
    bool accepted = ReadCommandLine(line.Str(), options);
    if (CConditionsDialog(options, stateFile).DoModal() != IDOK)
        return;

    if (PegRapiInit() != S_OK) {
        AppMessageBox(NotConnectedMessage().c_str());
        return;
    }
    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    std::wstring failure;
    if (options.useInstallFile && !engine.ResolveDeviceFolder(options, &failure)) {
        AppMessageBox(failure.c_str());
    } else if (options.devicePattern.empty()) {
        AppMessageBox(L"パラメータの指定に誤りがあります");
    } else if (!accepted) {
        AppMessageBox(L"パラメータエラーが発生しました");
    } else {
        CCompareDialog(engine, options).DoModal();
    }
    PegRapiUninit();
}
