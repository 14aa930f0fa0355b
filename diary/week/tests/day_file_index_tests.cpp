#include "diary_window_fixture.h"
#include "day_file_index.h"
#include "week_settings.h"

namespace {

// The diary shows the week of Wednesday 3 April 2002 while other programs change its day files.
class DayFileIndexTest : public DiaryWindowTest {
protected:
    // Another program's command, run to its end: cmd.exe writes and deletes the files.
    static void RunCommand(const std::wstring &command)
    {
        DWORD exitCode = 1;
        ASSERT_TRUE(RunDeviceProgram(L"C:\\windows\\system32\\cmd.exe", L"/c " + command, 20000,
                                     &exitCode));
        ASSERT_EQ(exitCode, 0u);
    }

    static void WriteElsewhere(const std::wstring &path, const std::wstring &line)
    {
        RunCommand(L"echo " + line + L">\"" + path + L"\"");
    }
};

TEST_F(DayFileIndexTest, FilesOtherProgramsWriteAndDeleteAreSeenByTheNextWeekLoad)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 10, L".dat"), "old"));
    ASSERT_TRUE(OpenDiary());
    WriteElsewhere(DayFile(2002, 4, 9, L".dat"), L"12:30 meeting");
    WriteElsewhere(DayFile(2002, 4, 8, L".dtw"), L"memo");
    WriteElsewhere(DayFile(2002, 4, 8, L".ini"), L"Holiday=2000012");
    RunCommand(L"del \"" + DayFile(2002, 4, 10, L".dat") + L"\"");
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
    RunCommand(L"for /L %i in (1000,1,3999) do @echo x>\"" + DataPath(L"DailyData\\2002%i.dat") +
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

    RunCommand(L"type nul>\"" + DayFile(2002, 4, 1, L".dat") + L"\"");
    EXPECT_FALSE(DayHasEntry(DayNumberOf(2002, 4, 1)));
}

// Wednesday had no file when the week was shown; the synchroniser brings one meanwhile.
TEST_F(DayFileIndexTest, AFileThatAppearedAfterTheLoadIsNeverSavedOver)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring wednesday = DayFile(2002, 4, 3, L".dat");
    WriteElsewhere(wednesday, L"from the PC");
    TypeInto(2, L"水曜に入力");
    PressKey(VK_TAB);
    EXPECT_EQ(FileContent(wednesday), "from the PC\r\n");
    EXPECT_TRUE(panes[2].unread);

    boxes.Answer(IDYES);
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.OnlyText(),
              L"2002年4月3日のファイルを読み込めなかったため、入力した内容は保存できません。"
              L"保存せずに続けますか？");
    EXPECT_EQ(FileContent(wednesday), "from the PC\r\n");
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"from the PC\r\n");
}

TEST_F(DayFileIndexTest, AnEmptyFileThatAppearedTakesTheTypedText)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring friday = DayFile(2002, 4, 5, L".dat");
    RunCommand(L"type nul>\"" + friday + L"\"");
    TypeInto(4, L"金曜");
    TypeInto(5, L"");
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(friday), ToShiftJis(L"金曜"));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 6, L".dat")), "<none>");
}

} // namespace
