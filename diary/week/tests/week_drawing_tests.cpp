#include "diary_window_fixture.h"
#include "window_picture.h"

namespace {

// What the week view shows is what it draws when drawn whole: after the start and after each
// change of week nothing of it (command bar, caption, panes) is left undrawn or out of date.
class WeekDrawingTest : public DiaryWindowTest {
protected:
    // Whether the screen shows what drawing the whole window again gives.
    bool ShowsItWhollyDrawn() const
    {
        WindowPicture shown = TakeWindowPicture(window, PictureArea::wholeWindow);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return shown == TakeWindowPicture(window, PictureArea::wholeWindow);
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
