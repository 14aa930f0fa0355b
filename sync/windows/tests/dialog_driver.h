#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// Acts on the dialogs of this thread from inside their modal loops. Each step waits until a
// visible window of the thread with its title is shown, then runs on it until it answers true.
// When the time limit passes, every dialog of the thread is ended and the driver reports that
// it timed out.
class DialogDriver {
public:
    using Step = std::function<bool(HWND)>;

    explicit DialogDriver(DWORD timeLimitMs = 20000);
    ~DialogDriver();
    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    void Then(const wchar_t *title, Step step);
    bool AllDone() const { return next == steps.size(); }
    bool TimedOut() const { return timedOut; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void OnTick();

    struct Entry {
        std::wstring title;
        Step step;
    };
    std::vector<Entry> steps;
    size_t next = 0;
    UINT_PTR timer = 0;
    DWORD start;
    DWORD timeLimitMs;
    bool timedOut = false;
};

// The thread's visible top-level window with this title, or null.
HWND FindThreadWindow(const wchar_t *title);
// A dialog button click as the user makes it (check boxes toggle).
void ClickButton(HWND dialog, int id);
