#pragma once
#include "diary_window_fixture.h"

#include <windows.h>

#include <functional>
#include <utility>
#include <vector>

// Drives a tool dialog from inside its own loop: each step runs on a timer tick once the
// messages of the step before have been handled. Steps post taps and keys as the user's would
// arrive; when the steps run out and the dialog is still open, it is cancelled.
class ToolDialogDriver {
public:
    using Step = std::function<void(HWND dialog)>;

    explicit ToolDialogDriver(std::vector<Step> steps) : steps(std::move(steps)) {}

    // Sends the command to the main window and returns when its dialog loop has ended.
    void Run(int command)
    {
        RunFrom([command] { SendMessageW(diary.mainWindow, WM_COMMAND, command, 0); });
    }

    // Opens the dialog the way start does (a key, a button) and returns once it has ended.
    void RunFrom(const std::function<void()> &start)
    {
        running = this;
        UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
        start();
        KillTimer(nullptr, timer);
        running = nullptr;
    }

    bool sawDialog = false;
    bool mainDisabled = false;

    // The dialog owned by the main window, or null.
    static HWND FindDialog()
    {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), [](HWND window, LPARAM param) -> BOOL {
            wchar_t className[16];
            GetClassNameW(window, className, 16);
            if (lstrcmpW(className, L"#32770") != 0 || GetWindow(window, GW_OWNER) != diary.mainWindow)
                return TRUE;
            *reinterpret_cast<HWND *>(param) = window;
            return FALSE;
        }, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    // A child's rectangle in the dialog's client coordinates.
    static RECT ClientRectOf(HWND dialog, HWND child)
    {
        RECT rect{};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT *>(&rect), 2);
        return rect;
    }

    // A tap at the centre of a child, as the dialog receives it through a static control, or
    // at the child itself for controls that take the mouse.
    static void Tap(HWND dialog, HWND child, bool toDialog = true)
    {
        RECT rect = ClientRectOf(dialog, child);
        POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        HWND target = toDialog ? dialog : child;
        if (!toDialog)
            MapWindowPoints(dialog, child, &centre, 1);
        PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(centre.x, centre.y));
        PostMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(centre.x, centre.y));
    }

    // Modifiers held as the thread sees them, until the next step.
    static void Hold(std::initializer_list<BYTE> held)
    {
        BYTE state[256];
        GetKeyboardState(state);
        for (BYTE modifier : held)
            state[modifier] = 0x80;
        SetKeyboardState(state);
    }

    // A key at the window with the focus, with modifiers held.
    static void Key(WORD key, std::initializer_list<BYTE> held = {})
    {
        Hold(held);
        PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
    }

    // Releases the modifiers that Key held.
    static void ReleaseModifiers()
    {
        BYTE state[256];
        GetKeyboardState(state);
        for (BYTE modifier : {VK_SHIFT, VK_CONTROL, VK_MENU})
            state[modifier] = 0;
        SetKeyboardState(state);
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        ToolDialogDriver *self = running;
        HWND dialog = FindDialog();
        if (!self || !dialog || self->finished)
            return;
        self->sawDialog = true;
        self->mainDisabled = self->mainDisabled || !IsWindowEnabled(diary.mainWindow);
        if (self->next < self->steps.size()) {
            ReleaseModifiers();
            self->steps[self->next++](dialog);
            return;
        }
        ReleaseModifiers();
        self->finished = true;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }

    static inline ToolDialogDriver *running = nullptr;
    std::vector<Step> steps;
    size_t next = 0;
    bool finished = false;
};

// The main window with a tool opened on a given day: every way out of the tool leaves the
// main window enabled, focused on its pane, with no dialog left.
class ToolDialogTest : public DiaryWindowTest {
protected:
    void RunTool(int command, int year, int month, int day, std::vector<ToolDialogDriver::Step> steps)
    {
        SetClock(static_cast<WORD>(year), static_cast<WORD>(month), static_cast<WORD>(day), 9, 0);
        if (!window)
            ASSERT_TRUE(OpenDiary());
        else
            Command(IDM_TODAY);
        ToolDialogDriver driver(std::move(steps));
        driver.Run(command);
        Pump();
        EXPECT_TRUE(driver.sawDialog);
        EXPECT_TRUE(driver.mainDisabled);
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_EQ(GetFocus(), diary.focusedPane);
        EXPECT_FALSE(ToolDialogDriver::FindDialog());
    }
};
