/*
 * Starts and ends a dialog program around one application object. Its constructor stores it in a
 * file-wide pointer, so it must exist before FrameworkWinMain runs, which otherwise returns 1.
 * FrameworkWinMain sets the instance and command line first, because InitInstance may use them.
 */
#include "framework_app.h"
#include "device_message_box.h"

namespace {
CApplication *application = nullptr;
}

CApplication::CApplication(const wchar_t *appName) : m_pszAppName(appName)
{
    application = this;
}

CApplication::~CApplication()
{
    // An object that a later one has replaced must not clear the pointer.
    if (application == this)
        application = nullptr;
}

int CApplication::ExitInstance()
{
    return quitCode;
}

HICON CApplication::LoadIcon(UINT id, BOOL big) const
{
    int size = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
    HINSTANCE instance = m_hInstance ? m_hInstance : GetModuleHandleW(nullptr);
    return static_cast<HICON>(
        LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

CApplication *GetApplication()
{
    return application;
}

const wchar_t *CommandLineArguments(const wchar_t *fullCommandLine)
{
    const wchar_t *at = fullCommandLine ? fullCommandLine : L"";
    if (*at == L'"') {
        // For "C:\My App\a.exe" /x with the path in quotes, the blank inside them does not end the
        // path, and the result is /x.
        ++at;
        while (*at && *at != L'"')
            ++at;
        if (*at == L'"')
            ++at;
    } else {
        while (*at && *at != L' ' && *at != L'\t')
            ++at;
    }
    while (*at == L' ' || *at == L'\t')
        ++at;
    return at;
}

int FrameworkWinMain(HINSTANCE instance)
{
    CApplication *app = GetApplication();
    if (!app)
        return 1;
    app->m_hInstance = instance;
    app->commandLine = CommandLineArguments(GetCommandLineW());
    app->m_lpCmdLine = app->commandLine;
    if (!app->InitInstance())
        return app->ExitInstance();
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop, but only WM_QUIT
    // carries an exit code.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (message.message == WM_QUIT)
        app->quitCode = static_cast<int>(message.wParam);
    return app->ExitInstance();
}

int AppMessageBox(const wchar_t *text, UINT type)
{
    if (!(type & MB_ICONMASK))
        type |= MB_ICONEXCLAMATION;
    HWND owner = GetActiveWindow();
    if (!owner && application && application->m_pMainWnd)
        owner = application->m_pMainWnd->m_hWnd;
    const wchar_t *caption = application ? application->m_pszAppName : L"";
    return ShowDeviceMessageBox(owner, text, caption, type | MB_SETFOREGROUND);
}
