#pragma once
#include <windows.h>

#include <functional>
#include <string>

// Runs a step inside the modal loop of the dialog with this caption once this thread shows it,
// as the user would act on it; one step at a time.
class DialogStep {
public:
    DialogStep(const wchar_t *caption, std::function<void(HWND dialog)> step)
        : caption(caption), step(std::move(step))
    {
        current = this;
        timer = SetTimer(nullptr, 0, 20, Tick);
    }
    ~DialogStep()
    {
        KillTimer(nullptr, timer);
        current = nullptr;
    }
    DialogStep(const DialogStep &) = delete;
    DialogStep &operator=(const DialogStep &) = delete;

    bool Ran() const { return ran; }

private:
    static BOOL CALLBACK FindCaption(HWND window, LPARAM found)
    {
        wchar_t text[64] = L"";
        GetWindowTextW(window, text, 64);
        wchar_t name[16] = L"";
        GetClassNameW(window, name, 16);
        if (current->caption == text && lstrcmpW(name, L"#32770") == 0 && IsWindowVisible(window)) {
            *reinterpret_cast<HWND *>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (!current || current->ran)
            return;
        HWND dialog = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), FindCaption, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        current->ran = true;
        KillTimer(nullptr, current->timer);
        current->step(dialog);
    }

    static inline DialogStep *current = nullptr;
    std::wstring caption;
    std::function<void(HWND)> step;
    UINT_PTR timer = 0;
    bool ran = false;
};
