#include "restartable_diary_fixture.h"
#include "day_file_index.h"
#include "week_settings.h"

#include <iterator>

namespace {

// The diary shows the week of Wednesday 3 April 2002 while other programs change its day files.
class DayFileIndexTest : public RestartableDiaryTest {
protected:
    // The host's own commands on files of the data folder, as a file manager or a copy program
    // of the host would run them.
    static void OnHost(const std::wstring &script) { ASSERT_TRUE(RunHostShell(script)); }
    static std::wstring Host(const std::wstring &name) { return QuotedHostName(DataPath(name)); }
};

TEST_F(DayFileIndexTest, FilesOtherProgramsWriteAndDeleteAreSeenByTheNextWeekLoad)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 10, L".dat"), "old"));
    ASSERT_TRUE(OpenDiary());
    WriteElsewhere(DayFile(2002, 4, 9, L".dat"), L"12:30 meeting");
    WriteElsewhere(DayFile(2002, 4, 8, L".dtw"), L"memo");
    WriteElsewhere(DayFile(2002, 4, 8, L".ini"), L"Holiday=2000012");
    RunElsewhere(L"del \"" + DayFile(2002, 4, 10, L".dat") + L"\"");
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(WindowText(panes[1].textEdit), L"12:30 meeting\r\n");
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"memo\r\n");
    EXPECT_EQ(dayColors[0], 2);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"");
    EXPECT_FALSE(panes[2].unread);
    EXPECT_TRUE(boxes.Boxes().empty());

    // Files of a year not yet shown come with that year's listing.
    WriteElsewhere(DayFile(2003, 4, 8, L".dat"), L"next year");
    Command(IDM_NEXT_YEAR);
    EXPECT_EQ(WindowText(panes[1].textEdit), L"next year\r\n");
}

TEST_F(DayFileIndexTest, TheDiarysOwnSavesAreKnownAtOnce)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(4, L"金曜の予定");
    PressKey(VK_TAB);
    Command(IDM_NEXT_WEEK);
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[4].textEdit), L"金曜の予定");
    EXPECT_TRUE(DayHasEntry(DayNumberOf(2002, 4, 5)));
}

// More changes at once than the change records hold: the index lists the folder again.
TEST_F(DayFileIndexTest, ABurstOfChangesLargerThanTheRecordsIsListedAgain)
{
    ASSERT_TRUE(OpenDiary());
    RunElsewhere(L"for /L %i in (1000,1,3999) do @echo x>\"" + DataPath(L"DailyData\\2002%i.dat") +
               L"\"");
    WriteElsewhere(DayFile(2002, 4, 12, L".dat"), L"after the burst");
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(WindowText(panes[4].textEdit), L"after the burst\r\n");
}

TEST_F(DayFileIndexTest, DaysWithEntriesAreFilesWithText)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 1, L".dat"), "text"));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 2, L".dat"), ""));
    ASSERT_TRUE(CreateDirectoryW(DayFile(2002, 4, 4, L".dat").c_str(), nullptr));
    ASSERT_TRUE(OpenDiary());
    WriteElsewhere(DayFile(2002, 4, 5, L".dat"), L"written elsewhere");
    const struct {
        int day;
        bool entry;
    } days[] = {{1, true}, {2, false}, {3, false}, {4, false}, {5, true}};
    for (const auto &day : days)
        EXPECT_EQ(DayHasEntry(DayNumberOf(2002, 4, day.day)), day.entry) << day.day;

    // Days asked together get the same answers, the changes made since taken in first.
    RunElsewhere(L"type nul>\"" + DayFile(2002, 4, 1, L".dat") + L"\"");
    WriteElsewhere(DayFile(2002, 4, 3, L".dat"), L"written later");
    bool together[std::size(days)];
    DaysHaveEntries(DayNumberOf(2002, 4, 1), static_cast<int>(std::size(days)), together);
    for (const auto &day : days)
        EXPECT_EQ(together[day.day - 1], day.day == 3 || (day.entry && day.day != 1)) << day.day;
    EXPECT_FALSE(DayHasEntry(DayNumberOf(2002, 4, 1)));
}

// Wednesday had no file when the week was shown; the synchroniser brings one meanwhile.
TEST_F(DayFileIndexTest, AFileThatAppearedAfterTheLoadIsNeverSavedOverWithoutAsking)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring wednesday = DayFile(2002, 4, 3, L".dat");
    WriteElsewhere(wednesday, L"from the PC");
    TypeInto(2, L"水曜に入力");
    boxes.Answer(IDCANCEL);
    PressKey(VK_TAB);
    EXPECT_EQ(boxes.OnlyText(), OutsideChangeQuestion(L"2002年4月3日"));
    EXPECT_EQ(FileContent(wednesday), "from the PC\r\n");

    boxes.Clear();
    boxes.Answer(IDNO);
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.OnlyText(), OutsideChangeQuestion(L"2002年4月3日"));
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FileContent(wednesday), "from the PC\r\n");
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"from the PC\r\n");
}

TEST_F(DayFileIndexTest, AnEmptyFileThatAppearedTakesTheTypedText)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring friday = DayFile(2002, 4, 5, L".dat");
    RunElsewhere(L"type nul>\"" + friday + L"\"");
    TypeInto(4, L"金曜");
    TypeInto(5, L"");
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(friday), ToShiftJis(L"金曜"));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 6, L".dat")), "<none>");
}

// The day folder is renamed away and another put in its place, or removed and made again, while
// the diary shows a week: the index answers for the folder now at the path.
TEST_F(DayFileIndexTest, TheIndexFollowsAFolderPutInPlaceOfTheOld)
{
    const struct {
        const char *name;
        void (*replace)();
    } replacements[] = {
        {"renamed away", [] {
             OnHost(L"mv " + Host(L"DailyData") + L" " + Host(L"DailyData.old") + L" && mkdir " +
                    Host(L"DailyData"));
         }},
        {"removed and made again", [] {
             OnHost(L"rm -rf " + Host(L"DailyData") + L" && mkdir " + Host(L"DailyData"));
         }},
    };
    for (const auto &replacement : replacements) {
        SCOPED_TRACE(replacement.name);
        RemoveFolderTree(DataPath(L"DailyData.old"));
        ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 9, L".dat"), "in the old folder"));
        ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 8, L".ini"), "[DAYCOLOR]\r\nHoliday=0000012\r\n"));
        ASSERT_TRUE(OpenDiary());
        replacement.replace();
        ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 10, L".dat"), "in the new folder"));

        Command(IDM_NEXT_WEEK);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(WindowText(panes[1].textEdit), L"");
        EXPECT_EQ(WindowText(panes[2].textEdit), L"in the new folder");
        EXPECT_TRUE(DayHasEntry(DayNumberOf(2002, 4, 10)));
        EXPECT_FALSE(DayHasEntry(DayNumberOf(2002, 4, 9)));
        // A tapped colour and a typed day are saved into the new folder, and the week is left;
        // what other programs write there later is seen too.
        TapDayLabel(0);
        TypeInto(3, L"木曜");
        WriteElsewhere(DayFile(2002, 4, 16, L".dat"), L"written later");
        Command(IDM_NEXT_WEEK);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 15));
        EXPECT_EQ(WindowText(panes[1].textEdit), L"written later\r\n");
        EXPECT_EQ(FileContent(DayFile(2002, 4, 11, L".dat")), ToShiftJis(L"木曜"));
        EXPECT_EQ(FileContent(DayFile(2002, 4, 8, L".ini")), "[DAYCOLOR]\r\nHoliday=1000012\r\n");
        EndRun();
        boxes.Clear();
    }
}

// On a host that tells case apart, another program may leave x.dat and x.DAT side by side; the
// one going never takes the other with it.
TEST_F(DayFileIndexTest, ACaseTwinRemovedLeavesTheOtherFile)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), "twin"));
    OnHost(L"cp " + Host(L"DailyData\\20020403.dat") + L" " + Host(L"DailyData\\20020403.DAT"));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), "the day's own file"));
    // Which of two twins the listing gives last decides nothing: a day has an entry when the
    // file the diary reads has text.
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 4, L".dat"), ""));
    OnHost(L"echo text > " + Host(L"DailyData\\20020404.DAT") + L" && : > " +
           Host(L"DailyData\\20020405.DAT"));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 5, L".dat"), "text"));
    ASSERT_TRUE(OpenDiary());
    EXPECT_EQ(WindowText(panes[2].textEdit), L"the day's own file");
    EXPECT_TRUE(DayHasEntry(DayNumberOf(2002, 4, 3)));
    EXPECT_FALSE(DayHasEntry(DayNumberOf(2002, 4, 4)));
    EXPECT_TRUE(DayHasEntry(DayNumberOf(2002, 4, 5)));

    OnHost(L"rm " + Host(L"DailyData\\20020403.DAT"));
    Command(IDM_NEXT_WEEK);
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"the day's own file");
    EXPECT_TRUE(DayHasEntry(DayNumberOf(2002, 4, 3)));
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
