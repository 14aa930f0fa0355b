#include "open_list.h"
#include "resource.h"

namespace {

constexpr wchar_t kOpenListName[] = L"RADIRADA.Alarm.List";
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kListCaption[] = L"Alarm";
// The other run may have claimed the list a moment before showing it.
constexpr DWORD kListWaitMs = 5000;
constexpr DWORD kListPollMs = 50;

BOOL CALLBACK MatchList(HWND window, LPARAM param)
{
    wchar_t className[16];
    wchar_t caption[16];
    if (!GetClassNameW(window, className, ARRAYSIZE(className)) ||
        lstrcmpW(className, kDialogClass) != 0 ||
        !GetWindowTextW(window, caption, ARRAYSIZE(caption)) ||
        lstrcmpW(caption, kListCaption) != 0 || !GetDlgItem(window, IDC_ALARM_LIST))
        return TRUE;
    *reinterpret_cast<HWND *>(param) = window;
    return FALSE;
}

HWND FindOpenList()
{
    HWND list = nullptr;
    EnumWindows(MatchList, reinterpret_cast<LPARAM>(&list));
    return list;
}

} // namespace

OpenListClaim::OpenListClaim() : ProcessClaim(kOpenListName) {}

bool BringOpenListToFront()
{
    DWORD begin = GetTickCount();
    HWND list = FindOpenList();
    while (!list && GetTickCount() - begin < kListWaitMs) {
        Sleep(kListPollMs);
        list = FindOpenList();
    }
    if (!list)
        return false;
    // This run was started by what the user works with, so it may hand the front on.
    DWORD owner = 0;
    GetWindowThreadProcessId(list, &owner);
    AllowSetForegroundWindow(owner);
    return PostMessageW(list, ListToFrontMessage(), 0, 0) != FALSE;
}

UINT ListToFrontMessage()
{
    static const UINT message = RegisterWindowMessageW(L"RADIRADA.Alarm.ListToFront");
    return message;
}

void ComeToFront(HWND list)
{
    // A time or action dialog open above the list is what the user has to answer first.
    SetForegroundWindow(GetLastActivePopup(list));
}
