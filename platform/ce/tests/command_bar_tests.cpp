#include "command_bar.h"

#include <gtest/gtest.h>

namespace {

constexpr wchar_t kParentClass[] = L"CommandBarTestParent";
constexpr UINT_PTR kPaintCounter = 7;
constexpr int kBarId = 1;

// The default window procedure, with the bar handed its messages first.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer;
    if (CommandBar_ParentMessage(GetDlgItem(window, kBarId), message, wParam, lParam, &answer))
        return answer;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window like the diary's: white background, children not clipped, the bar at its top.
class BarWindow : public testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSW parentClass{};
        parentClass.lpfnWndProc = ParentProc;
        parentClass.hInstance = GetModuleHandleW(nullptr);
        parentClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
        parentClass.lpszClassName = kParentClass;
        RegisterClassW(&parentClass);
        parent = CreateWindowExW(0, kParentClass, L"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr,
                                 parentClass.hInstance, nullptr);
        ASSERT_TRUE(parent);
        bar = CommandBar_Create(parentClass.hInstance, parent, kBarId);
        ASSERT_TRUE(bar);
        ASSERT_TRUE(CommandBar_AddAdornments(bar, CMDBAR_HELP | CMDBAR_OK, 0));
        adornments = GetDlgItem(bar, kCommandBarAdornments);
        ASSERT_TRUE(SetWindowSubclass(adornments, CountPaints, kPaintCounter,
                                      reinterpret_cast<DWORD_PTR>(&adornmentPaints)));
    }
    void TearDown() override
    {
        if (parent)
            DestroyWindow(parent);
        UnregisterClassW(kParentClass, GetModuleHandleW(nullptr));
    }

    static LRESULT CALLBACK CountPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                        UINT_PTR, DWORD_PTR counter)
    {
        if (message == WM_PAINT)
            ++*reinterpret_cast<int *>(counter);
        if (message == WM_NCDESTROY)
            RemoveWindowSubclass(window, CountPaints, kPaintCounter);
        return DefSubclassProc(window, message, wParam, lParam);
    }

    static void DispatchPending()
    {
        MSG message;
        // WM_PAINT is made up on demand while a window has an invalid area, so the loop ends once
        // everything is painted.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }

    HWND parent = nullptr;
    HWND bar = nullptr;
    HWND adornments = nullptr;
    int adornmentPaints = 0;
};

// The diary shows its window and draws the first week with the window's drawing held, then
// redraws only the panes below the bar.
TEST_F(BarWindow, IsDrawnWhenTheWindowIsFirstShownWithItsContentDrawnHeld)
{
    ShowWindow(parent, SW_SHOW);
    // Nothing has been dispatched yet, so the bar's first paint is still pending when
    // DefWindowProcW hides the window for the hold; it must survive that.
    SendMessageW(parent, WM_SETREDRAW, FALSE, 0);
    SendMessageW(parent, WM_SETREDRAW, TRUE, 0);
    RECT below;
    GetClientRect(parent, &below);
    // The redraw starts below the bar, so a paint counted here cannot come from this call.
    below.top = CommandBar_Height(bar);
    RedrawWindow(parent, &below, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
    DispatchPending();
    EXPECT_GT(adornmentPaints, 0);
}

TEST_F(BarWindow, AHeldRedrawOfADrawnWindowDoesNotRedrawIt)
{
    ShowWindow(parent, SW_SHOW);
    DispatchPending();
    // Drops the paints of the first showing, so that only those caused by the hold are counted.
    adornmentPaints = 0;
    SendMessageW(parent, WM_SETREDRAW, FALSE, 0);
    SendMessageW(parent, WM_SETREDRAW, TRUE, 0);
    DispatchPending();
    EXPECT_EQ(adornmentPaints, 0);
}

TEST_F(BarWindow, KeepsTheWidthOfItsWindowAndTheAdornmentsAtItsRightEnd)
{
    for (int width : {400, 520, 300}) {
        SetWindowPos(parent, nullptr, 0, 0, width, 200, SWP_NOMOVE | SWP_NOZORDER);
        RECT client, strip, adornment;
        GetClientRect(parent, &client);
        GetClientRect(bar, &strip);
        GetWindowRect(adornments, &adornment);
        MapWindowPoints(nullptr, bar, reinterpret_cast<POINT *>(&adornment), 2);
        EXPECT_EQ(strip.right, client.right) << width;
        EXPECT_EQ(adornment.right, client.right) << width;
    }
}

// Painted black, then the window's background erased over everything: what the bar covers
// stays as the bar drew it.
TEST_F(BarWindow, TheWindowsBackgroundIsNotPaintedOverIt)
{
    RECT client;
    GetClientRect(parent, &client);
    HDC screen = GetDC(parent);
    HDC canvas = CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, which
    // would give the canvas no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    ReleaseDC(parent, screen);
    HGDIOBJ previous = SelectObject(canvas, bitmap);
    FillRect(canvas, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));

    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas), 0);
    int barHeight = CommandBar_Height(bar);
    ASSERT_GT(barHeight, 2);
    // In the 400 by 200 window a bar 26 high is sampled at (200, 13), which must still be black,
    // and the window at (200, 36), which must be white.
    EXPECT_EQ(GetPixel(canvas, client.right / 2, barHeight / 2), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas, client.right / 2, barHeight + 10), RGB(255, 255, 255));

    SelectObject(canvas, previous);
    DeleteObject(bitmap);
    DeleteDC(canvas);
}

} // namespace
