/*
 * Lets a test act on dialogs while it is itself blocked in their modal loop. The constructor
 * starts a thread timer whose messages that loop dispatches; Tick finds the driver through
 * activeDriver, as the callback is given no object, and OnTick runs the current step on the window
 * it finds. With a single activeDriver, only one driver may exist at a time.
 */
#include "dialog_driver.h"

namespace {

DialogDriver *activeDriver = nullptr;

struct Search {
    const wchar_t *title;
    HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<Search *>(param);
    wchar_t text[256];
    GetWindowTextW(window, text, ARRAYSIZE(text));
    // A null title accepts the first visible window, whatever its text.
    if (IsWindowVisible(window) && (!search->title || lstrcmpW(text, search->title) == 0)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK EndEveryDialog(HWND window, LPARAM)
{
    wchar_t className[16];
    GetClassNameW(window, className, ARRAYSIZE(className));
    if (lstrcmpW(className, L"#32770") == 0)
        EndDialog(window, IDABORT);
    return TRUE;
}

} // namespace

HWND FindThreadWindow(const wchar_t *title)
{
    Search search{title, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void ClickButton(HWND dialog, int id)
{
    SendDlgItemMessageW(dialog, id, BM_CLICK, 0, 0);
}

DialogDriver::DialogDriver(DWORD timeLimitMs) : start(GetTickCount()), timeLimitMs(timeLimitMs)
{
    activeDriver = this;
    timer = SetTimer(nullptr, 0, 30, Tick);
}

DialogDriver::~DialogDriver()
{
    KillTimer(nullptr, timer);
    activeDriver = nullptr;
}

void DialogDriver::Then(const wchar_t *title, Step step)
{
    steps.push_back({title, std::move(step)});
}

void CALLBACK DialogDriver::Tick(HWND, UINT, UINT_PTR, DWORD)
{
    if (activeDriver)
        activeDriver->OnTick();
}

void DialogDriver::OnTick()
{
    // Unsigned subtraction stays right when the tick count wraps: a start of 0xFFFFFFF0 and a
    // present count of 0x10 give 32 ms.
    if (GetTickCount() - start > timeLimitMs) {
        timedOut = true;
        EnumThreadWindows(GetCurrentThreadId(), EndEveryDialog, 0);
        return;
    }
    if (next < steps.size()) {
        HWND window = FindThreadWindow(steps[next].title.c_str());
        // A step that answers false stays current and runs again on a later tick.
        if (window && steps[next].step(window))
            ++next;
    }
}
