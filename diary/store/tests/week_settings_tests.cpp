#include "week_settings.h"
#include "day_file_fixture.h"

#include "file_replace.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace std::string_literals;

class WeekSettingsTest : public DayFileFixture {
protected:
    WeekSettingsTest() : DayFileFixture(L"C:\\tests\\diaryfiles-weeks") {}

    std::wstring WeekFile() const { return DayFile(kMonday, kWeekSettingsFile); }
    // Writes the file, or removes it for "<none>".
    static void Prepare(const std::wstring &path, const std::string &content)
    {
        // The result is ignored, as the file may not exist. A failed assertion below ends this
        // helper only, not the test that called it.
        DeleteFileW(path.c_str());
        if (content != "<none>") {
            ASSERT_TRUE(WriteFileBytes(path, content));
        }
    }
    static std::string Colors()
    {
        std::string digits;
        for (DayColorState state : dayColors)
            digits += static_cast<char>('0' + state);
        return digits;
    }
    static void SetColors(const char *digits)
    {
        // Needs seven digits. It changes the shown colours but not the remembered ones, so
        // SaveDayColors sees the result as a change by the user.
        for (int day = 0; day < 7; ++day)
            dayColors[day] = digits[day] - '0';
    }
};

TEST_F(WeekSettingsTest, DayColorsAreReadFromTheHolidayEntry)
{
    // A short entry sets the days it has and leaves the defaults for the others: "21" over 0000012
    // gives 2100012. A character that is not a digit counts as 0, so "0x00009" gives 0000009. The
    // entry is found without its section line too.
    struct Case {
        std::string file, colors;
    } cases[] = {
        {"<none>", "0000012"},
        {"[DAYCOLOR]\r\nHoliday=0000012\r\n", "0000012"},
        {"[DAYCOLOR]\r\nHoliday=2210000\r\n[SG]\r\nTakeOver=1\r\n", "2210000"},
        {"[SG]\r\nTakeOver=1\r\n[DAYCOLOR]\r\nHoliday=1111111\r\n", "1111111"},
        {"[DAYCOLOR]\r\nHoliday=21\r\n", "2100012"},
        {"Holiday=0x00009", "0000009"},
        {"[SG]\r\nTakeOver=1\r\n", "0000012"},
        {"", "0000012"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        Prepare(WeekFile(), c.file);
        // Differs from the expected colours in every case, so values left from before the load
        // cannot pass for loaded ones.
        SetColors("2222222");
        EXPECT_EQ(LoadDayColors(kMonday), kStatusOk);
        EXPECT_EQ(Colors(), c.colors);
    }
}

TEST_F(WeekSettingsTest, DayColorsAreWrittenIntoTheWeekFile)
{
    // Default colours create no file, but are written into one that has content, as the "[SG]"
    // case shows. An entry cut short at the end of the file is filled up to seven digits without
    // gaining a line break. The name in the last case is Shift-JIS and has to survive the way to
    // UTF-16 and back.
    struct Case {
        std::string before;
        const char *colors;
        std::string after;
    } cases[] = {
        {"<none>", "0000012", "<none>"},
        {"<none>", "0000022", "[DAYCOLOR]\r\nHoliday=0000022\r\n"},
        {"[DAYCOLOR]\r\nHoliday=0000012\r\n", "0000012", "[DAYCOLOR]\r\nHoliday=0000012\r\n"},
        {"[DAYCOLOR]\r\nHoliday=0000012\r\n[SG]\r\nTakeOver=1\r\n", "1000022",
         "[DAYCOLOR]\r\nHoliday=1000022\r\n[SG]\r\nTakeOver=1\r\n"},
        {"[SG]\r\nTakeOver=1\r\n", "0000012", "[SG]\r\nTakeOver=1\r\n[DAYCOLOR]\r\nHoliday=0000012\r\n"},
        {"[DAYCOLOR]\r\nHoliday=00", "2000012", "[DAYCOLOR]\r\nHoliday=2000012"},
        // Sections and lines of other writers stay as they were.
        {"[OTHER]\r\nName=\x93\xfa\x8e\x8f\r\n[DAYCOLOR]\r\nHoliday=0000012\r\nExtra=1\r\n; note\r\n",
         "2000012",
         "[OTHER]\r\nName=\x93\xfa\x8e\x8f\r\n[DAYCOLOR]\r\nHoliday=2000012\r\nExtra=1\r\n; note\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before + " with " + c.colors);
        Prepare(WeekFile(), c.before);
        SetColors(c.colors);
        // Called directly, since SaveDayColors would skip the write where the colours match the
        // remembered ones.
        EXPECT_EQ(WriteWeekColors(kMonday, dayColors), kStatusOk);
        EXPECT_EQ(FileContent(WeekFile()), c.after);
    }
}

TEST_F(WeekSettingsTest, AWeekFileThatIsNotTextIsShownAsFarAsItCanBeAndNeverWritten)
{
    // Bytes that are not Shift-JIS text: an editor's UTF-16, a NUL, a lead byte with no character.
    struct Case {
        std::string file, colors;
    } cases[] = {
        {Utf16FileBytes(L"[DAYCOLOR]\r\nHoliday=2222222\r\n[SG]\r\nTakeOver=1\r\n"), "0000012"},
        {"[DAYCOLOR]\r\nHoliday=2211000\r\n\0[SG]\r\nTakeOver=1\r\n"s, "2211000"},
        {"[SG]\r\n\0\r\n[DAYCOLOR]\r\nHoliday=2222222\r\n"s, "0000012"},
        {"[DAYCOLOR]\r\nHoliday=1200000\r\nName=\x82", "1200000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colors);
        Prepare(WeekFile(), c.file);
        EXPECT_EQ(LoadDayColors(kMonday), kStatusNotText);
        EXPECT_EQ(DayColorsReadStatus(), kStatusNotText);
        EXPECT_EQ(Colors(), c.colors);
        // Reports success without writing, both now and after the tap below, because the week was
        // not read as text. The direct calls that follow do try to write and return
        // kStatusNotText.
        EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
        dayColors[0] = (dayColors[0] + 1) % 3;
        EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
        EXPECT_EQ(WriteWeekColors(kMonday, dayColors), kStatusNotText);
        // Not a value the read can give, so the 0 checked below must have been set by the call,
        // although it failed.
        int mark = -1;
        EXPECT_EQ(ReadCarryOverMark(kMonday, &mark), kStatusNotText);
        EXPECT_EQ(mark, 0);
        EXPECT_EQ(SetCarryOverMark(kMonday), kStatusNotText);
        EXPECT_EQ(FileContent(WeekFile()), c.file);
    }
}

// Leaving a week whose colours did not change leaves its file alone, with its time, which the
// synchroniser would take for newer content; a changed colour is written as before.
TEST_F(WeekSettingsTest, UnchangedColorsLeaveTheFileAndItsTime)
{
    auto writeTime = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        EXPECT_TRUE(GetFileAttributesExW(WeekFile().c_str(), GetFileExInfoStandard, &data));
        // Joins the two halves of the file time into one 64-bit number, so that times can be
        // compared with == and >.
        return ULARGE_INTEGER{{data.ftLastWriteTime.dwLowDateTime, data.ftLastWriteTime.dwHighDateTime}}
            .QuadPart;
    };
    const std::string files[] = {
        "[DAYCOLOR]\r\nHoliday=0000012\r\n",
        "[DAYCOLOR]\r\nHoliday=2210000\r\n[SG]\r\nTakeOver=1\r\n",
        "[SG]\r\nTakeOver=1\r\n[DAYCOLOR]\r\nHoliday=1111111\r\n",
        // Read with defaults or short digits, they would be written in full.
        "[SG]\r\nTakeOver=1\r\n",
        "[DAYCOLOR]\r\nHoliday=21\r\n",
        "Holiday=0x00009",
    };
    for (const std::string &file : files) {
        SCOPED_TRACE(file);
        Prepare(WeekFile(), file);
        // An old time makes a rewrite visible: the new file's time is later by years, not by a
        // tick that the file system might round away.
        ASSERT_TRUE(SetLastWriteTime(WeekFile(), MakeLocalTime(2002, 4, 1, 9, 0)));
        ULONGLONG stored = writeTime();
        ASSERT_EQ(LoadDayColors(kMonday), kStatusOk);
        EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
        EXPECT_EQ(FileContent(WeekFile()), file);
        EXPECT_EQ(writeTime(), stored);

        // Steps through the three states 0, 1, 2 and back to 0, so one step is a real change for
        // each file above.
        dayColors[0] = (dayColors[0] + 1) % 3;
        EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
        EXPECT_NE(FileContent(WeekFile()), file);
        EXPECT_GT(writeTime(), stored);
    }
}

TEST_F(WeekSettingsTest, TappingSaturdayOnceCreatesTheFileThreeTimesDoesNot)
{
    ASSERT_EQ(LoadDayColors(kMonday), kStatusOk);
    // Saturday is 1 by default, and one tap makes it 2. Three taps go 1, 2, 0, 1 and end at the
    // colour that was loaded, which leaves nothing to save.
    dayColors[5] = (dayColors[5] + 1) % 3;
    ASSERT_EQ(SaveDayColors(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(WeekFile()), "[DAYCOLOR]\r\nHoliday=0000022\r\n");

    std::wstring nextWeek = DayFile(kMonday + 7, kWeekSettingsFile);
    ASSERT_EQ(LoadDayColors(kMonday + 7), kStatusOk);
    for (int tap = 0; tap < 3; ++tap)
        dayColors[5] = (dayColors[5] + 1) % 3;
    ASSERT_EQ(SaveDayColors(kMonday + 7), kStatusOk);
    EXPECT_EQ(FileContent(nextWeek), "<none>");
}

TEST_F(WeekSettingsTest, AnEmptyWeekFileIsSavedLikeAMissingOne)
{
    Prepare(WeekFile(), "");
    ASSERT_EQ(LoadDayColors(kMonday), kStatusOk);
    // The loaded defaults are unchanged, so even the empty file is left as it is. Once a colour
    // changes, the file is filled in the same form as a new one.
    EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(WeekFile()), "");
    SetColors("0000022");
    EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(WeekFile()), "[DAYCOLOR]\r\nHoliday=0000022\r\n");
}

TEST_F(WeekSettingsTest, AWeekFileThatCouldNotBeReadIsNeverWrittenOver)
{
    const std::string stored = "[DAYCOLOR]\r\nHoliday=2222222\r\n";
    Prepare(WeekFile(), stored);
    {
        FileHeldElsewhere held(WeekFile());
        ASSERT_TRUE(held.Held());
        // The failed read also marks the week as unread, which is what keeps the save below from
        // writing the defaults over the stored colours.
        EXPECT_EQ(LoadDayColors(kMonday), kStatusWriteFailed);
        EXPECT_EQ(Colors(), "0000012");
    }
    // The defaults shown, with a tap, would replace the stored colours.
    dayColors[0] = 1;
    // Returns kStatusOk though nothing is written, so a file that was unreadable does not stop the
    // user from leaving the week.
    EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(WeekFile()), stored);
    // Read again, the week's colours are saved as usual.
    ASSERT_EQ(LoadDayColors(kMonday), kStatusOk);
    dayColors[0] = 1;
    EXPECT_EQ(SaveDayColors(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(WeekFile()), "[DAYCOLOR]\r\nHoliday=1222222\r\n");

    FileHeldElsewhere held(WeekFile());
    ASSERT_TRUE(held.Held());
    // The colours still differ from those last loaded, since a save does not update what is
    // remembered. The save therefore tries to write again and meets the held file.
    EXPECT_EQ(SaveDayColors(kMonday), kStatusWriteFailed);
}

TEST_F(WeekSettingsTest, CarryOverMarkIsReadAndSet)
{
    // A mark that is present has its one character replaced, be it 0, x or 3. Without a mark the
    // entry goes directly below the "[SG]" line, ahead of other entries, and a line break is added
    // first where that line or the file's last line has none.
    struct Case {
        std::string before;
        int value;
        std::string after;
    } cases[] = {
        {"<none>", 0, "[SG]\r\nTakeOver=1\r\n"},
        {"[DAYCOLOR]\r\nHoliday=0000012\r\n", 0,
         "[DAYCOLOR]\r\nHoliday=0000012\r\n[SG]\r\nTakeOver=1\r\n"},
        {"[SG]\r\nTakeOver=0\r\n", 0, "[SG]\r\nTakeOver=1\r\n"},
        {"[SG]\r\nTakeOver=x\r\n", 0, "[SG]\r\nTakeOver=1\r\n"},
        {"[SG]\r\nTakeOver=3\r\n", 3, "[SG]\r\nTakeOver=1\r\n"},
        {"[SG]\r\nTakeOver=1\r\n", 1, "[SG]\r\nTakeOver=1\r\n"},
        {"[SG]\r\nOther=2\r\n", 0, "[SG]\r\nTakeOver=1\r\nOther=2\r\n"},
        {"[DAYCOLOR]\r\nHoliday=0000012\r\n[SG]", 0,
         "[DAYCOLOR]\r\nHoliday=0000012\r\n[SG]\r\nTakeOver=1\r\n"},
        {"Holiday=0000012", 0, "Holiday=0000012\r\n[SG]\r\nTakeOver=1\r\n"},
        {"", 0, "[SG]\r\nTakeOver=1\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before);
        Prepare(WeekFile(), c.before);
        // Set to -1 so that a 0 for a missing or unreadable mark is seen to come from the call.
        int value = -1;
        EXPECT_EQ(ReadCarryOverMark(kMonday, &value), kStatusOk);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(SetCarryOverMark(kMonday), kStatusOk);
        EXPECT_EQ(FileContent(WeekFile()), c.after);
        EXPECT_EQ(ReadCarryOverMark(kMonday, &value), kStatusOk);
        EXPECT_EQ(value, 1);
    }
}

class CarryOverTest : public WeekSettingsTest {
protected:
    // Lies in the week that starts at kMonday, whose settings file takes the mark. A test may move
    // it to another day of that week.
    DayNumber today = kWednesday;
    std::wstring LastWeeksMemo() const { return DayFile(kMonday, kWeeklyMemoFile); }
    std::wstring ThisWeeksMemo() const { return DayFile(kMonday + 7, kWeeklyMemoFile); }
};

TEST_F(CarryOverTest, OpenLinesGoToTheTopOfThisWeeksMemoOnce)
{
    // Pins the file names to dates, so that source and target are known to be one week apart: 25
    // March and 1 April 2002.
    EXPECT_EQ(LastWeeksMemo(), folder + L"\\DailyData\\20020325.dtw");
    EXPECT_EQ(ThisWeeksMemo(), folder + L"\\DailyData\\20020401.dtw");
    // Of the five lines, two are open. Those starting with an ASCII or a full-width asterisk are
    // finished, and the empty one is dropped; the last line has no line break and gains one when
    // carried.
    ASSERT_TRUE(WriteFileBytes(LastWeeksMemo(),
                               ToShiftJis(L"紙を買う\r\n*Aさんに電話\r\n＊済み\r\n\r\n会議")));
    ASSERT_TRUE(WriteFileBytes(ThisWeeksMemo(), ToShiftJis(L"今週のこと\r\n")));
    ASSERT_EQ(RunCarryOver(today), kStatusOk);
    const std::string carried = ToShiftJis(L"紙を買う\r\n会議\r\n今週のこと\r\n");
    EXPECT_EQ(FileContent(ThisWeeksMemo()), carried);
    EXPECT_EQ(FileContent(WeekFile()), "[SG]\r\nTakeOver=1\r\n");

    // The last day of the same week finds the mark set, so the lines are not put on top a second
    // time.
    today = kMonday + 6;  // a later start in the same week
    ASSERT_EQ(RunCarryOver(today), kStatusOk);
    EXPECT_EQ(FileContent(ThisWeeksMemo()), carried);
}

TEST_F(CarryOverTest, MemoIsCreatedOrLeftAlone)
{
    // An empty source creates no target, but a source with only finished lines creates an empty
    // one. In the last case the first line is a lone LF, which counts as empty because lines are
    // split at CR LF.
    struct Case {
        std::string lastWeek, thisWeekBefore, thisWeekAfter;
    } cases[] = {
        {"<none>", "<none>", "<none>"},
        {"", "<none>", "<none>"},
        {"<none>", "old\r\n", "old\r\n"},
        {"a\r\nb", "<none>", "a\r\nb\r\n"},
        {"*done\r\n\r\n", "<none>", ""},
        {"\n\r\nkeep\r\n", "old", "keep\r\nold"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lastWeek + " into " + c.thisWeekBefore);
        Prepare(LastWeeksMemo(), c.lastWeek);
        Prepare(ThisWeeksMemo(), c.thisWeekBefore);
        // Called without RunCarryOver, so no mark is read or set and the cases can follow each
        // other.
        EXPECT_EQ(CarryOverMemo(kMonday), kStatusOk);
        EXPECT_EQ(FileContent(ThisWeeksMemo()), c.thisWeekAfter);
    }
}

TEST_F(CarryOverTest, AFailedCopyLeavesTheWeekUnmarkedForTheNextRun)
{
    ASSERT_TRUE(WriteFileBytes(LastWeeksMemo(), "carry\r\n"));
    ASSERT_TRUE(WriteFileBytes(ThisWeeksMemo(), "old\r\n"));
    // First the target is held, then the source. Either one ends the copy, and the missing mark
    // shows that RunCarryOver did not go on to set it.
    for (const std::wstring &held : {ThisWeeksMemo(), LastWeeksMemo()}) {
        FileHeldElsewhere holder(held);
        ASSERT_TRUE(holder.Held());
        EXPECT_EQ(CarryOverMemo(kMonday), kStatusOpenFailed);
        EXPECT_EQ(RunCarryOver(today), kStatusOpenFailed);
        EXPECT_EQ(FileContent(WeekFile()), "<none>");
    }
    EXPECT_EQ(FileContent(ThisWeeksMemo()), "old\r\n");
    // The same call now succeeds because the week was left unmarked; a mark set too early would
    // have lost the line.
    EXPECT_EQ(RunCarryOver(today), kStatusOk);
    EXPECT_EQ(FileContent(ThisWeeksMemo()), "carry\r\nold\r\n");
    EXPECT_EQ(FileContent(WeekFile()), "[SG]\r\nTakeOver=1\r\n");
}

TEST_F(CarryOverTest, WritesCutShortLeaveTheMemoAndTheWeekFileAsTheyWere)
{
    ASSERT_TRUE(WriteFileBytes(LastWeeksMemo(), "carry\r\n"));
    ASSERT_TRUE(WriteFileBytes(ThisWeeksMemo(), "old\r\n"));
    const std::string weekFile = "[DAYCOLOR]\r\nHoliday=0000012\r\n";
    ASSERT_TRUE(WriteFileBytes(WeekFile(), weekFile));
    // Has to come before the change: only for a week that was read, with colours that differ, does
    // SaveDayColors try to write at all.
    ASSERT_EQ(LoadDayColors(kMonday), kStatusOk);
    SetColors("2000012");
    // Shorter than each of the three contents to be written; the joined memo alone takes 7 + 5 =
    // 12 bytes.
    SetReplaceWriteLimit(4);
    EXPECT_EQ(CarryOverMemo(kMonday), kStatusWriteFailed);
    EXPECT_EQ(SetCarryOverMark(kMonday), kStatusWriteFailed);
    EXPECT_EQ(SaveDayColors(kMonday), kStatusWriteFailed);
    SetReplaceWriteLimit(SIZE_MAX);
    EXPECT_EQ(FileContent(ThisWeeksMemo()), "old\r\n");
    EXPECT_EQ(FileContent(WeekFile()), weekFile);
}

TEST_F(CarryOverTest, WeekFileHeldElsewhereStopsTheCarryOver)
{
    ASSERT_TRUE(WriteFileBytes(LastWeeksMemo(), "carry\r\n"));
    ASSERT_TRUE(WriteFileBytes(WeekFile(), "[DAYCOLOR]\r\nHoliday=0000012\r\n"));
    {
        FileHeldElsewhere held(WeekFile());
        ASSERT_TRUE(held.Held());
        int value = -1;
        EXPECT_EQ(ReadCarryOverMark(kMonday, &value), kStatusWriteFailed);
        EXPECT_EQ(value, 0);
        EXPECT_EQ(SetCarryOverMark(kMonday), kStatusWriteFailed);
        // The mark is read first, with the file opened for update, so a week that could not be
        // marked is not copied either. Otherwise the next run would carry the same lines again.
        EXPECT_EQ(RunCarryOver(today), kStatusWriteFailed);
    }
    // The target was not created, which shows that the run stopped before the copy and not after
    // it.
    EXPECT_EQ(FileContent(ThisWeeksMemo()), "<none>");
    EXPECT_EQ(FileContent(WeekFile()), "[DAYCOLOR]\r\nHoliday=0000012\r\n");
}

} // namespace
