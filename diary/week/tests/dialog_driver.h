#pragma once
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Answers the diary's modal dialogs from inside their own loops. Each queued step waits until a
// dialog with its caption is shown and then acts on it. A watched dialog shown with no step
// queued is recorded and cancelled, so that a test never hangs on it.
class DialogDriver {
public:
    explicit DialogDriver(std::vector<std::wstring> watched) : watched(std::move(watched))
    {
        active = this;
        timer = SetTimer(nullptr, 0, 20, Tick);
    }
    ~DialogDriver()
    {
        KillTimer(nullptr, timer);
        active = nullptr;
    }
    DialogDriver(const DialogDriver &) = delete;
    DialogDriver &operator=(const DialogDriver &) = delete;

    void Then(std::wstring caption, std::function<void(HWND dialog)> step)
    {
        steps.push_back({std::move(caption), std::move(step)});
    }
    bool Done() const { return steps.empty(); }
    // Captions of the dialogs that were shown with no step for them.
    const std::vector<std::wstring> &Unexpected() const { return unexpected; }

    static HWND ShownDialog(const std::wstring &caption)
    {
        HWND dialog = FindWindowW(MAKEINTATOM(32770), caption.c_str());
        return dialog && IsWindowVisible(dialog) ? dialog : nullptr;
    }

private:
    struct Step {
        std::wstring caption;
        std::function<void(HWND)> act;
    };

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (active)
            active->Serve();
    }

    void Serve()
    {
        if (!steps.empty()) {
            if (HWND dialog = ShownDialog(steps.front().caption)) {
                Step step = std::move(steps.front());
                steps.pop_front();
                step.act(dialog);
            }
            return;
        }
        for (const std::wstring &caption : watched) {
            if (HWND dialog = ShownDialog(caption)) {
                unexpected.push_back(caption);
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        }
    }

    static inline DialogDriver *active = nullptr;
    std::vector<std::wstring> watched;
    std::deque<Step> steps;
    std::vector<std::wstring> unexpected;
    UINT_PTR timer = 0;
};

// One step for the dialog with this caption, nothing else watched.
class DialogStep {
public:
    DialogStep(const wchar_t *caption, std::function<void(HWND dialog)> step) : driver({})
    {
        driver.Then(caption, std::move(step));
    }
    bool Ran() const { return driver.Done(); }

private:
    DialogDriver driver;
};

inline std::wstring BoxText(HWND dialog, int box)
{
    wchar_t text[600] = L"";
    GetDlgItemTextW(dialog, box, text, 600);
    return text;
}
