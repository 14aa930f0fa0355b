#include "diary_window_fixture.h"

#include <vector>

namespace {

// What the week view shows is what it draws when drawn whole: after the start and after each
// change of week nothing of it (command bar, caption, panes) is left undrawn or out of date.
class WeekDrawingTest : public DiaryWindowTest {
protected:
    // The window as it stands on the screen, frame and children included, without the caret.
    std::vector<COLORREF> Picture() const
    {
        RECT place;
        GetWindowRect(window, &place);
        int width = place.right - place.left;
        int height = place.bottom - place.top;
        HDC screen = GetWindowDC(window);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height; // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void *bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        HideCaret(nullptr);
        BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
        ShowCaret(nullptr);
        auto *pixels = static_cast<const COLORREF *>(bits);
        std::vector<COLORREF> picture(pixels, pixels + width * height);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(window, screen);
        return picture;
    }

    // Whether the screen shows what drawing the whole window again gives.
    bool ShowsItWhollyDrawn() const
    {
        UpdateWindow(window);
        std::vector<COLORREF> shown = Picture();
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return shown == Picture();
    }
};

TEST_F(WeekDrawingTest, TheScreenShowsTheWeekWhollyDrawn)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(L"12:30 会議")));
    ASSERT_TRUE(OpenDiary());
    EXPECT_TRUE(ShowsItWhollyDrawn()) << "at the start";
    const struct {
        const char *name;
        int command;
    } moves[] = {{"next week", IDM_NEXT_WEEK}, {"previous month", IDM_PREVIOUS_MONTH},
                 {"today", IDM_TODAY}};
    for (const auto &move : moves) {
        Command(move.command);
        EXPECT_TRUE(ShowsItWhollyDrawn()) << move.name;
    }
}

} // namespace
