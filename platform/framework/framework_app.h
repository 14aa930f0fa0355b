#pragma once
#include <windows.h>
#include "framework_string.h"
#include "framework_window.h"

// The application object of a dialog program. Each program derives one class, constructs one
// global object of it with the application name, and has a thin wWinMain that returns
// FrameworkWinMain(instance).
class CApplication {
public:
    explicit CApplication(const wchar_t *appName);
    virtual ~CApplication();
    CApplication(const CApplication &) = delete;
    CApplication &operator=(const CApplication &) = delete;

    // The run's one job. FALSE ends the process at once; TRUE runs a message loop until
    // WM_QUIT.
    virtual BOOL InitInstance() = 0;
    // The process exit code: that of WM_QUIT after a message loop, else 0.
    virtual int ExitInstance();

    // Profile root becomes HKEY_CURRENT_USER\software\<key>\<application name>. Without it the
    // profile calls give their defaults and write nothing.
    void SetRegistryKey(const wchar_t *key);
    // An integer entry of a section; the default when the section, entry or a DWORD is missing.
    // Opening a section creates its subkey when it is missing.
    UINT GetProfileInt(const wchar_t *section, const wchar_t *entry, int defaultValue);
    // A text entry; the default (null: empty) when missing or not a text.
    CString GetProfileString(const wchar_t *section, const wchar_t *entry,
                             const wchar_t *defaultValue = nullptr);
    // Writes a DWORD entry, creating the section; FALSE when the registry refused.
    BOOL WriteProfileInt(const wchar_t *section, const wchar_t *entry, int value);
    // Writes a text entry; a null text deletes the entry. FALSE when the registry refused.
    BOOL WriteProfileString(const wchar_t *section, const wchar_t *entry, const wchar_t *value);
    // The profile root, created when missing, for a program that reads many sections at once;
    // null without a profile. The caller closes it.
    HKEY GetAppRegistryKey();

    // The three-dimensional control look is the system's own: nothing to switch on.
    void Enable3dControls() {}
    // An icon of the program's resources, at the system size for big or small icons; the
    // caller owns it (DestroyIcon once no window shows it).
    HICON LoadIcon(UINT id, BOOL big = TRUE) const;

    const wchar_t *m_pszAppName;        // caption of the program's message boxes
    const wchar_t *m_lpCmdLine = L"";   // the command line after the program path
    CWindow *m_pMainWnd = nullptr;      // the window the run shows, while it is shown
    HINSTANCE m_hInstance = nullptr;

private:
    HKEY OpenSection(const wchar_t *section);
    CString registryKey;
    CString commandLine;
    int quitCode = 0;
    friend int FrameworkWinMain(HINSTANCE instance);
};

// The one application object of the process (null before it is constructed).
CApplication *GetApplication();

// The program's start: records the command line, calls InitInstance and ends the process
// with its result.
int FrameworkWinMain(HINSTANCE instance);

// The part of a full command line after the program path (quoted or not) and the blanks
// that follow it.
const wchar_t *CommandLineArguments(const wchar_t *fullCommandLine);

// The application message box: caption = application name, OK with the exclamation icon
// unless type says otherwise, brought to the foreground, owned by the active window.
int AppMessageBox(const wchar_t *text, UINT type = MB_OK);
