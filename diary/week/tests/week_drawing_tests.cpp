#include "restartable_diary_fixture.h"
#include "window_picture.h"

namespace {

// What the week view shows is what it draws when drawn whole: after the start and after each
// change of week nothing of it (command bar, caption, panes) is left undrawn or out of date.
class WeekDrawingTest : public RestartableDiaryTest {
protected:
    // Whether the screen shows what drawing the whole window again gives.
    bool ShowsItWhollyDrawn() const
    {
        WindowPicture shown = TakeWindowPicture(window, PictureArea::wholeWindow);
        RedrawWindow(window, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
        return shown == TakeWindowPicture(window, PictureArea::wholeWindow);
    }

    void Resize(int width, int height)
    {
        SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
    }

    static void WriteDayColors(int year, int month, int monday, const char *states)
    {
        ASSERT_TRUE(WriteFileBytes(DayFile(year, month, monday, L".ini"),
                                   std::string("[DAYCOLOR]\r\nHoliday=") + states + "\r\n"));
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

// A resize moves every pane: each is drawn at its new place, none keeps its old picture.
TEST_F(WeekDrawingTest, AResizedWeekIsWhollyDrawn)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(L"12:30 会議")));
    ASSERT_TRUE(OpenDiary());
    RECT full;
    GetWindowRect(window, &full);
    const int width = full.right - full.left, height = full.bottom - full.top;
    const struct {
        const char *name;
        int width, height;
    } sizes[] = {{"narrower and lower", width - 120, height - 90},
                 {"wider", width - 20, height - 90},
                 {"back to full", width, height}};
    for (const auto &size : sizes) {
        Resize(size.width, size.height);
        EXPECT_TRUE(ShowsItWhollyDrawn()) << size.name;
    }
}

// A week reached by a step looks as it does when the diary opens on it, also when the week
// left has other colours in every column.
TEST_F(WeekDrawingTest, AStepToAWeekShowsWhatOpeningOnItShows)
{
    WriteDayColors(2002, 4, 1, "2121200");   // the week opened; the week before has the defaults
    WriteDayColors(2002, 4, 8, "1012021");
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(L"12:30 会議")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 10, L".dat"), ToShiftJis(L"出張")));
    const struct {
        const char *name;
        int away, back;
    } routes[] = {{"from the week after", IDM_NEXT_WEEK, IDM_PREVIOUS_WEEK},
                  {"from the week before", IDM_PREVIOUS_WEEK, IDM_NEXT_WEEK},
                  {"from the month before", IDM_PREVIOUS_MONTH, IDM_TODAY}};
    for (const auto &route : routes) {
        SCOPED_TRACE(route.name);
        ASSERT_TRUE(OpenDiary());
        WindowPicture opened = TakeWindowPicture(window, PictureArea::wholeWindow);
        Command(route.away);
        Command(route.back);
        WindowPicture stepped = TakeWindowPicture(window, PictureArea::wholeWindow);
        EXPECT_TRUE(stepped == opened) << Differences(stepped, opened);
        EndRun();
    }
}

// On a narrow screen a pane with more lines than it shows has a marker: a step shows the
// markers of the week reached and none of the week left.
TEST_F(WeekDrawingTest, AStepShowsTheMarkersOfTheWeekReached)
{
    const std::wstring lines = L"1\r\n2\r\n3\r\n4\r\n5";
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(lines)));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 9, L".dat"), ToShiftJis(lines)));
    ASSERT_TRUE(OpenDiary());
    WindowPicture wide = TakeWindowPicture(window, PictureArea::wholeWindow);
    diary.screenClass = 1;  // as the diary takes a screen of 500 pixels across or less
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    WindowPicture opened = TakeWindowPicture(window, PictureArea::wholeWindow);
    ASSERT_FALSE(opened == wide) << "no marker drawn";
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(ShowsItWhollyDrawn()) << "the week after";
    Command(IDM_PREVIOUS_WEEK);
    WindowPicture stepped = TakeWindowPicture(window, PictureArea::wholeWindow);
    EXPECT_TRUE(stepped == opened) << Differences(stepped, opened);
}

} // namespace
