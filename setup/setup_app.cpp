/*
 * Runs the setup dialog modally from InitInstance, then hands its outcome to ExitInstance as the
 * exit code.
 */
#include "setup_app.h"

#include "setup_dialog.h"

SetupApp::SetupApp() : CApplication(L"Pelkon") {}

BOOL SetupApp::InitInstance()
{
    SetupDialog dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    if (dialog.RecordFailed())
        exitCode = kExitSetupFailed;
    return FALSE;
}

int SetupApp::ExitInstance()
{
    return exitCode;
}
