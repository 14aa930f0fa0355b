#include "app.h"
#include "command_line.h"
#include "compare_dialog.h"
#include "conditions_dialog.h"
#include "conditions_file.h"
#include "device_files.h"
#include "claim.h"
#include "pc_files.h"
#include "rapi.h"

namespace {

// With "/XM" the device folder is read from the device when the conditions are confirmed, which
// is when the user has connected it.
bool ResolveInstallFolder(SyncOptions &options, std::wstring *failure)
{
    if (PegRapiInit() != S_OK) {
        *failure = NotConnectedMessage();
        return false;
    }
    PcFiles pc;
    DeviceFiles device;
    bool resolved = SyncEngine(pc, device).ResolveDeviceFolder(options, failure);
    PegRapiUninit();
    return resolved;
}

// The checks after the conditions, then the pass; the connection is open.
int RunConnected(const SyncOptions &options, bool accepted)
{
    if (options.devicePattern.empty()) {
        AppMessageBox(L"パラメータの指定に誤りがあります");
        return kNotSynchronised;
    }
    if (!accepted) {
        AppMessageBox(L"パラメータエラーが発生しました");
        return kNotSynchronised;
    }
    PcFiles pc;
    DeviceFiles device;
    SyncEngine engine(pc, device);
    CCompareDialog compare(engine, options);
    if (compare.DoModal() == -1)
        return kNotSynchronised;
    return compare.Summary().AllMade() ? kSynchronised : kNotSynchronised;
}

} // namespace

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
    exitCode = RunSync(m_lpCmdLine, StateFilePath());
    return FALSE;
}

int SyncApp::ExitInstance()
{
    return exitCode;
}

int RunSync(const wchar_t *commandLine, const std::wstring &stateFile)
{
    SyncOptions options;
    CString line = commandLine;
    if (line.TrimRight().IsEmpty()) {
        AppMessageBox(L"次期バージョンでできれば自由なコピー機能を提供します。\n"
                      L"ただいま機能は開発中です。");
        return kNotSynchronised;
    }
    bool accepted = ReadCommandLine(line.Str(), options);
    options.recordFolder = PatternFolder(stateFile);
    // Claimed before the conditions, which the state file shares with the run under way.
    PassClaim claim(PatternFolder(options.pcPattern));
    if (!claim.Claimed()) {
        AppMessageBox(kPassRunningMessage);
        return kNotSynchronised;
    }
    DeviceCheck deviceReady;
    if (options.useInstallFile)
        deviceReady = [&options](std::wstring *failure) {
            return ResolveInstallFolder(options, failure);
        };
    if (CConditionsDialog(options, stateFile, deviceReady).DoModal() != IDOK)
        return kNotSynchronised;

    if (PegRapiInit() != S_OK) {
        AppMessageBox(NotConnectedMessage().c_str());
        return kNotSynchronised;
    }
    int exitCode = RunConnected(options, accepted);
    PegRapiUninit();
    return exitCode;
}
