/*
 * Opens the link a text starts with. LaunchLink looks at the prefix, with case: a web address goes
 * whole to the browser from the settings, a file link has its prefix cut off and the rest started
 * as a program. Both ways end in StartProgram, and each shows its own message box on failure.
 */
#include "link_launch.h"
#include "data_files.h"
#include "diary_state.h"
#include "messages.h"
#include "program_launch.h"
#include "settings.h"

#include "device_message_box.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kProgramFolder[] = L"\\Windows";
constexpr wchar_t kFileLink[] = L"file://";

bool StartsWith(const wchar_t *text, const wchar_t *prefix)
{
    return wcsncmp(text, prefix, wcslen(prefix)) == 0;
}

bool IsWebAddress(const wchar_t *text)
{
    return StartsWith(text, L"http://") || StartsWith(text, L"https://");
}

// A bare program name lies in \Windows, as the device finds programs; a full path stays.
bool BrowserPath(wchar_t *path)
{
    const wchar_t *browser = settings.browserProgram;
    if (browser[0] == L'\\')
        return wcscpy_s(path, kPathLength, browser) == 0;
    return JoinPath(kProgramFolder, browser, path, kPathLength);
}

void OpenInBrowser(const wchar_t *address)
{
    wchar_t path[kPathLength];
    if (!BrowserPath(path) || !StartProgram(path, address))
        ShowMessage(diary.mainWindow, kMsgBrowserStartFailed, MB_ICONSTOP);
}

void StartLinkedProgram(const wchar_t *path)
{
    // A path of kPathLength characters or more is not tried and goes straight to the message.
    if (wcslen(path) < kPathLength && StartProgram(path, nullptr))
        return;
    wchar_t text[kLinkSelectionCapacity + 16];
    swprintf(text, std::size(text), L"%lsを起動できません", path);
    ShowDeviceMessageBox(diary.mainWindow, text, kDiaryCaption, MB_ICONEXCLAMATION);
}

} // namespace

void LaunchLink(const wchar_t *text)
{
    if (IsWebAddress(text))
        OpenInBrowser(text);
    else if (StartsWith(text, kFileLink))
        StartLinkedProgram(text + wcslen(kFileLink));
}
