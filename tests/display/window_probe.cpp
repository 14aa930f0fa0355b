// Looks at and works the windows of the device's screen from inside it (windows are seen only
// from their own desktop), for the display test and the README's pictures:
//   window_probe wait <class> <title or *> <seconds>
//   window_probe check <picture.bmp> <report> <class[:title]=part,part...>...
//       parts: caption, ok (the caption's OK button), bar (the command bar's buttons)
//   window_probe cover <left> <top> <right> <bottom> <milliseconds>
//   window_probe command <class> <title or *> <command id>
//   window_probe press <class> <title or *> <button id>
//   window_probe text <class> <title or *> <control id> <file>   (the control's text, UTF-8)
//   window_probe type <class> <title or *> <control id> <text>   (sets the control's text)
//   window_probe keys <class> <title or *> <control id> <virtual key>...
//   window_probe notify <title> <text>   (a notification due now, shown by the service)
//   window_probe forget <program>   (withdraws the program's notifications)
// The exit code is 0 when the windows were found (and, for check, every part is drawn).
#include "drawn_check.h"
#include "file_replace.h"
#include "notify_client.h"
#include "screen_image.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

struct Search {
    std::wstring className;
    std::wstring title;  // empty: any
    HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<Search *>(param);
    wchar_t text[256];
    if (!IsWindowVisible(window) || !GetClassNameW(window, text, ARRAYSIZE(text)) ||
        search->className != text)
        return TRUE;
    GetWindowTextW(window, text, ARRAYSIZE(text));
    if (!search->title.empty() && search->title != text)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The first visible top-level window of the class and title that answers messages.
HWND FindShownWindow(const std::wstring &className, const std::wstring &title)
{
    Search search{className, title == L"*" ? L"" : title};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    DWORD_PTR answer;
    if (search.found &&
        !SendMessageTimeoutW(search.found, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
        return nullptr;
    return search.found;
}

int Wait(const std::wstring &className, const std::wstring &title, int seconds)
{
    ULONGLONG end = GetTickCount64() + seconds * 1000ULL;
    while (!FindShownWindow(className, title)) {
        if (GetTickCount64() > end)
            return 1;
        Sleep(100);
    }
    return 0;
}

bool ParsePart(const std::wstring &name, DrawnParts *parts)
{
    if (name == L"caption")
        parts->caption = true;
    else if (name == L"ok")
        parts->captionOk = true;
    else if (name == L"bar")
        parts->commandBar = true;
    else
        return false;
    return true;
}

// "class[:title]=part,part..."
bool CheckOne(const ScreenImage &screen, const std::wstring &check, std::wstring *report)
{
    size_t equals = check.find(L'=');
    if (equals == std::wstring::npos)
        return false;
    std::wstring window = check.substr(0, equals);
    size_t colon = window.find(L':');
    std::wstring className = window.substr(0, colon);
    std::wstring title = colon == std::wstring::npos ? L"*" : window.substr(colon + 1);
    DrawnParts parts;
    std::wstring names = check.substr(equals + 1) + L",";
    for (size_t start = 0, comma; (comma = names.find(L',', start)) != std::wstring::npos; start = comma + 1) {
        if (!ParsePart(names.substr(start, comma - start), &parts))
            return false;
    }
    HWND found = FindShownWindow(className, title);
    if (!found) {
        *report += window + L": not shown\n";
        return false;
    }
    return CheckDrawn(screen, found, parts, report);
}

// The report replaces an older one in one step, so a probe that fails part-way never leaves a
// cut report behind.
bool WriteUtf8(const std::wstring &path, const std::wstring &text)
{
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                     nullptr, nullptr);
    if (length <= 0 && !text.empty())
        return false;
    std::string bytes(length > 0 ? length : 0, '\0');
    if (length > 0 &&
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
                            length, nullptr, nullptr) != length)
        return false;
    return ReplaceWholeFile(path.c_str(), bytes.data(), bytes.size()) == ERROR_SUCCESS;
}

int Check(const std::wstring &picture, const std::wstring &reportPath, const std::vector<std::wstring> &checks)
{
    ScreenImage screen;
    std::wstring report;
    bool drawn = screen.Load(picture);
    if (!drawn)
        report = L"cannot read " + picture + L"\n";
    for (const std::wstring &check : checks)
        drawn = CheckOne(screen, check, &report) && drawn;
    return WriteUtf8(reportPath, report) && drawn ? 0 : 1;
}

// A black window over a part of the screen for a while, as another program's would be.
int Cover(RECT area, int milliseconds)
{
    WNDCLASSW coverClass{};
    coverClass.lpfnWndProc = DefWindowProcW;
    coverClass.hInstance = GetModuleHandleW(nullptr);
    coverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    coverClass.lpszClassName = L"VemoProbeCover";
    if (!RegisterClassW(&coverClass))
        return 1;
    HWND cover = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, coverClass.lpszClassName, L"",
                                 WS_POPUP | WS_VISIBLE, area.left, area.top, area.right - area.left,
                                 area.bottom - area.top, nullptr, nullptr, coverClass.hInstance, nullptr);
    if (!cover)
        return 1;
    ULONGLONG end = GetTickCount64() + milliseconds;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(20);
    }
    DestroyWindow(cover);
    return 0;
}

// Posted, as a menu choice is: the command may open a modal dialog.
int PostCommand(const std::wstring &className, const std::wstring &title, int command)
{
    HWND window = FindShownWindow(className, title);
    return window && PostMessageW(window, WM_COMMAND, MAKEWPARAM(command, 0), 0) ? 0 : 1;
}

int PressButton(const std::wstring &className, const std::wstring &title, int button)
{
    HWND window = FindShownWindow(className, title);
    HWND control = window ? GetDlgItem(window, button) : nullptr;
    return window && PostMessageW(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(control))
               ? 0
               : 1;
}

int SaveControlText(const std::wstring &className, const std::wstring &title, int id, const std::wstring &path)
{
    HWND window = FindShownWindow(className, title);
    HWND control = window ? GetDlgItem(window, id) : nullptr;
    if (!control)
        return 1;
    wchar_t text[1024] = {};
    SendMessageW(control, WM_GETTEXT, ARRAYSIZE(text), reinterpret_cast<LPARAM>(text));
    return WriteUtf8(path, text) ? 0 : 1;
}

int TypeText(const std::wstring &className, const std::wstring &title, int id, const wchar_t *text)
{
    HWND window = FindShownWindow(className, title);
    HWND control = window ? GetDlgItem(window, id) : nullptr;
    return control && SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? 0 : 1;
}

// Posted, as typed keys are, to the control in its window's message loop.
int PressKeys(const std::wstring &className, const std::wstring &title, int id,
              const std::vector<std::wstring> &keys)
{
    HWND window = FindShownWindow(className, title);
    HWND control = window ? GetDlgItem(window, id) : nullptr;
    if (!control)
        return 1;
    for (const std::wstring &key : keys) {
        WPARAM code = static_cast<WPARAM>(_wtoi(key.c_str()));
        PostMessageW(control, WM_KEYDOWN, code, 1);
        PostMessageW(control, WM_KEYUP, code, 0xC0000001);
    }
    return 0;
}

// A notification due now, with a dialog and the light as an alarm's; the service shows it in the
// device window the probe runs in.
int Notify(const wchar_t *title, const wchar_t *text)
{
    CE_USER_NOTIFICATION request{PUN_LED | PUN_DIALOG, title, text, nullptr, 0, 0};
    return CeSetUserNotification(nullptr, L"\\Windows\\Alarm.exe", nullptr, &request) ? 0 : 1;
}

int Forget(const wchar_t *program)
{
    return CeHandleAppNotifications(program) ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"wait" && argc == 5)
        return Wait(argv[2], argv[3], _wtoi(argv[4]));
    if (verb == L"check" && argc >= 5)
        return Check(argv[2], argv[3], std::vector<std::wstring>(argv + 4, argv + argc));
    if (verb == L"cover" && argc == 7)
        return Cover(RECT{_wtoi(argv[2]), _wtoi(argv[3]), _wtoi(argv[4]), _wtoi(argv[5])}, _wtoi(argv[6]));
    if (verb == L"command" && argc == 5)
        return PostCommand(argv[2], argv[3], _wtoi(argv[4]));
    if (verb == L"press" && argc == 5)
        return PressButton(argv[2], argv[3], _wtoi(argv[4]));
    if (verb == L"text" && argc == 6)
        return SaveControlText(argv[2], argv[3], _wtoi(argv[4]), argv[5]);
    if (verb == L"type" && argc == 6)
        return TypeText(argv[2], argv[3], _wtoi(argv[4]), argv[5]);
    if (verb == L"keys" && argc >= 6)
        return PressKeys(argv[2], argv[3], _wtoi(argv[4]), std::vector<std::wstring>(argv + 5, argv + argc));
    if (verb == L"notify" && argc == 4)
        return Notify(argv[2], argv[3]);
    if (verb == L"forget" && argc == 3)
        return Forget(argv[2]);
    return 2;
}
