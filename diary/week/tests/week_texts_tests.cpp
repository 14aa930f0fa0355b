/*
 * Covers the way between the texts in the week's panes and their day files: cleaning up line
 * breaks, saving, loading, and what is left when a read or write fails. A test puts text into a
 * pane, marked as changed or not, calls the save or load code directly and compares the bytes on
 * disk with the pane's text and its changed mark. The panes and the diary state are global, so
 * SetUp puts them on the week of kMonday, 1 April 2002, before each test. Failures are brought
 * about by a file held elsewhere, a read-only attribute or a limit on the bytes written.
 */
#include "week_texts.h"
#include "schedule_files.h"
#include "week_panes_fixture.h"
#include "diary_state.h"
#include "panes.h"

#include "file_replace.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>

namespace {

class WeekTextsTest : public WeekPanesFixture {
protected:
    WeekTextsTest() : WeekPanesFixture(L"C:\\tests\\diaryfiles-texts") {}

    void SetUp() override
    {
        // The diary state outlives a test, so it is set here after the base fixture and cleared
        // again in TearDown: no test starts with the focused field of the one before.
        WeekPanesFixture::SetUp();
        diary.screenClass = 2;
        diary.weekStart = kMonday;
        diary.focusedPane = nullptr;
    }
    void TearDown() override
    {
        diary.weekStart = 0;
        diary.focusedPane = nullptr;
        WeekPanesFixture::TearDown();
    }

    // Text typed by the user: the field is marked as changed.
    static void Type(int pane, const std::wstring &text)
    {
        // Setting the text clears the edit control's changed mark, so EM_SETMODIFY has to come
        // second. SetWindowTextW alone gives text that nobody typed.
        SetWindowTextW(panes[pane].textEdit, text.c_str());
        SendMessageW(panes[pane].textEdit, EM_SETMODIFY, TRUE, 0);
    }
    static std::wstring Text(int pane) { return WindowText(panes[pane].textEdit); }
    static bool Changed(int pane) { return SendMessageW(panes[pane].textEdit, EM_GETMODIFY, 0, 0) != 0; }

    static uint64_t LastWriteTime(const std::wstring &path)
    {
        // Zeroed because the result of the call is not looked at: a missing file gives the time 0.
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
        // The high half is widened before the shift, as a 32-bit value cannot be shifted by 32.
        return (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    }

    std::wstring PaneFile(int pane) const
    {
        // The memo comes after the seven days, so its day number is kMonday + 7; the kind of file
        // passed along makes it the weekly memo.
        return DayFile(kMonday + pane, pane == kMemoPane ? kWeeklyMemoFile : kEntryFile);
    }

    // Names in the day-file folder that match the pattern.
    int DayFileCount(const wchar_t *pattern) const
    {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((folder + L"\\DailyData\\" + pattern).c_str(), &found);
        int count = 0;
        if (search == INVALID_HANDLE_VALUE)
            return 0;
        // Folders are passed over, since the pattern * also matches the entries . and .. of the
        // folder itself.
        do
            count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        while (FindNextFileW(search, &found));
        FindClose(search);
        return count;
    }
};

// A long text with Japanese lines and single line breaks, which the clean-up keeps as it is.
std::wstring LongText(size_t characters)
{
    std::wstring text;
    const std::wstring line = L"12:30 会議の予定、資料を準備すること。abc\r\n";
    while (text.size() + line.size() <= characters)
        text += line;
    // Whole lines of 27 characters are followed by as many 日 as reach the exact length: 1024 gives
    // 37 lines (999) and 25 more characters, 3000 gives 111 lines (2997) and 3 more.
    text.append(characters - text.size(), L'日');
    return text;
}

TEST(NormaliseTextTest, EveryRunOfLineBreaksKeepsOneCrAndOneLf)
{
    // A run at the very start goes altogether; a later one keeps at most one CR and one LF, so LF
    // CR LF becomes CR LF and CR CR becomes a single CR. The Japanese case has characters such as
    // 表, whose second Shift-JIS byte is 0x5C, the ASCII backslash, and must come through whole.
    struct Case {
        std::string text, normalised;
    } cases[] = {
        {"\r\n\r\nabc\r\n\r\n\r\ndef\r\n\r\n", "abc\r\ndef\r\n"},
        {"\r\n\r\n\r\n", ""},
        {"", ""},
        {"abc", "abc"},
        {"abc\r\n", "abc\r\n"},
        {"a\n\r\nb", "a\r\nb"},
        {"a\r\rb\n\n", "a\rb\n"},
        {ToShiftJis(L"\r\n予定表\r\n\r\n能力\r\n\r\n"), ToShiftJis(L"予定表\r\n能力\r\n")},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        // The text is shortened in place while the std::string keeps its size, so the comparison
        // reads up to the new NUL and the returned length is checked separately.
        size_t length = NormaliseText(text.data());
        EXPECT_EQ(std::string(text.c_str()), c.normalised);
        EXPECT_EQ(length, c.normalised.size());
    }
}

TEST_F(WeekTextsTest, SavedFilesHoldTheCleanedUpShiftJisBytes)
{
    Type(2, L"\r\n\r\n12:30 会議\r\n\r\n\r\n表を作る\r\n\r\n");
    Type(kMemoPane, L"週の目標");
    Type(4, L"\r\n\r\n");
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(folder + L"\\DailyData\\20020403.dat"), ToShiftJis(L"12:30 会議\r\n表を作る\r\n"));
    EXPECT_EQ(FileContent(folder + L"\\DailyData\\20020401.dtw"), ToShiftJis(L"週の目標"));
    EXPECT_EQ(FileContent(PaneFile(4)), "");  // only line breaks: an empty file
    EXPECT_EQ(FileContent(PaneFile(0)), "<none>");  // unchanged panes are not written
    // Saving keeps the changed state, so the next week save writes the pane again, but only
    // when its bytes differ from the file's: the same bytes leave the file alone, with its time.
    EXPECT_TRUE(Changed(2));
    // An old time makes a rewrite show, however soon after the first save it comes.
    ASSERT_TRUE(SetLastWriteTime(PaneFile(2), MakeLocalTime(2001, 1, 1)));
    const uint64_t before = LastWriteTime(PaneFile(2));
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_EQ(LastWriteTime(PaneFile(2)), before);
    // Shorter than what the file holds: nothing of the old second line may stay behind it.
    Type(2, L"12:30 会議");
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(PaneFile(2)), ToShiftJis(L"12:30 会議"));
}

// Pane 0 ends with a file of no bytes, not a deleted one, and pane 1, which had no file, gets
// none. Text of only line breaks differs: in the test above it makes an empty file where none was.
TEST_F(WeekTextsTest, ClearedDaysKeepAnEmptyFileOnlyWhereOneWas)
{
    ASSERT_TRUE(WriteFileBytes(PaneFile(0), ToShiftJis(L"古い予定")));
    ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
    Type(0, L"");
    Type(1, L"");
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(PaneFile(0)), "");
    EXPECT_EQ(FileContent(PaneFile(1)), "<none>");
}

TEST_F(WeekTextsTest, LoadingFillsEveryPaneAndClearsTheRest)
{
    // Besides files with text there is an empty one (pane 3) and a day with none (pane 5). Old
    // text must go from both, and no pane may count as changed, or the next save would write what
    // nobody typed.
    ASSERT_TRUE(WriteFileBytes(PaneFile(0), ToShiftJis(L"月曜\r\n二行目")));
    ASSERT_TRUE(WriteFileBytes(PaneFile(kMemoPane), ToShiftJis(L"メモ")));
    ASSERT_TRUE(WriteFileBytes(PaneFile(3), ""));
    Type(3, L"残っていた文");
    Type(5, L"前の週の文");
    ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
    EXPECT_EQ(Text(0), L"月曜\r\n二行目");
    EXPECT_EQ(Text(kMemoPane), L"メモ");
    EXPECT_EQ(Text(3), L"");
    EXPECT_EQ(Text(5), L"");
    for (int pane = 0; pane < kPaneCount; ++pane)
        EXPECT_FALSE(Changed(pane)) << pane;

    ASSERT_TRUE(WriteFileBytes(PaneFile(kMemoPane), ToShiftJis(L"新しいメモ")));
    // The reload takes the memo from the file and drops the unsaved text.
    Type(kMemoPane, L"未保存");
    ASSERT_EQ(ReloadMemoPane(kMonday), kStatusOk);
    EXPECT_EQ(Text(kMemoPane), L"新しいメモ");
}

// A file that cannot be read shows nothing, never the text the pane showed before.
TEST_F(WeekTextsTest, AFileThatCannotBeReadLeavesItsPaneEmpty)
{
    ASSERT_TRUE(WriteFileBytes(PaneFile(2), ToShiftJis(L"12:30 会議")));
    ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
    Type(2, L"前の週の文");
    FileHeldElsewhere held(PaneFile(2));
    ASSERT_TRUE(held.Held());
    EXPECT_NE(LoadWeekTexts(kMonday), kStatusOk);
    EXPECT_EQ(Text(2), L"");
    // The mark tells this pane from one that is empty because its day has no file.
    EXPECT_TRUE(panes[2].unread);
}

// Up to the pane's limit of 30 000 characters; a longer file is shown cut (PaneLimitTest).
TEST_F(WeekTextsTest, LongTextsSaveAndLoadWhole)
{
    for (size_t length : {1024u, 1025u, 3000u, 30000u}) {
        SCOPED_TRACE(length);
        std::wstring text = LongText(length);
        Type(1, text);
        ASSERT_EQ(Text(1).size(), length);
        ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
        EXPECT_EQ(FileContent(PaneFile(1)), ToShiftJis(text));
        // Emptied so that the text compared below can only have come from the file.
        Type(1, L"");
        ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
        EXPECT_EQ(Text(1), text);
    }
}

TEST_F(WeekTextsTest, FailedSaveKeepsTheTextMarkedAsChanged)
{
    Type(0, L"保存できない予定");
    Type(6, L"日曜の予定");
    {
        FileHeldElsewhere held(PaneFile(0));
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(SaveWeek(kMonday), kStatusWriteFailed);  // a later pane's success hides nothing
        EXPECT_EQ(Text(0), L"保存できない予定");
        EXPECT_TRUE(Changed(0));
    }
    EXPECT_EQ(FileContent(PaneFile(6)), ToShiftJis(L"日曜の予定"));
    // The file is free again, and pane 0 is written because its changed mark outlived the failure.
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(PaneFile(0)), ToShiftJis(L"保存できない予定"));
}

TEST_F(WeekTextsTest, FailedClearKeepsTheFileForTheNextSave)
{
    ASSERT_TRUE(WriteFileBytes(PaneFile(4), "old"));
    ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
    Type(4, L"");
    {
        FileHeldElsewhere held(PaneFile(4));
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(SaveWeek(kMonday), kStatusWriteFailed);
    }
    EXPECT_EQ(FileContent(PaneFile(4)), "old");
    // The clearing is still due after the failure, so the same call now empties the file.
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_EQ(FileContent(PaneFile(4)), "");
}

// The disk fills up part way through a file: each rewrite either happens whole or leaves the old
// file as it was, and no temporary file is left for a listing of day files to find.
TEST_F(WeekTextsTest, WritesCutShortLeaveEveryFileAsItWas)
{
    const std::string old = ToShiftJis(LongText(3000));
    for (int pane : {0, 3, kMemoPane})
        ASSERT_TRUE(WriteFileBytes(PaneFile(pane), old));
    ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
    const std::wstring fresh = LongText(5000);
    // The old text takes 4779 bytes (111 lines of 43, then 3 characters of 2) and the new one
    // 7965. Each limit is too small for both writes: even the largest, 4778, cannot hold the old
    // text with abc added.
    for (size_t limit : {size_t{0}, size_t{1}, size_t{4096}, old.size() - 1}) {
        SCOPED_TRACE(limit);
        for (int pane : {0, 2, 3, kMemoPane})
            Type(pane, fresh);
        SetReplaceWriteLimit(limit);
        // EXPECT and not ASSERT: leaving the test here would keep the limit set for the tests
        // after it.
        EXPECT_EQ(SaveWeek(kMonday), kStatusWriteFailed);
        EXPECT_EQ(AppendToDayFile(PaneFile(3).c_str(), L"abc", true), kStatusWriteFailed);
        SetReplaceWriteLimit(SIZE_MAX);
        for (int pane : {0, 3, kMemoPane})
            EXPECT_TRUE(FileContent(PaneFile(pane)) == old) << pane;
        EXPECT_EQ(FileContent(PaneFile(2)), "<none>");
        EXPECT_TRUE(Changed(2));
        // The old files of panes 0 and 3 and of the memo; a temporary file left over would make
        // four.
        EXPECT_EQ(DayFileCount(L"*"), 3);
    }
    ASSERT_EQ(SaveWeek(kMonday), kStatusOk);
    EXPECT_TRUE(FileContent(PaneFile(2)) == ToShiftJis(fresh));
}

TEST_F(WeekTextsTest, ReadOnlyDayFileIsNotOverwritten)
{
    std::wstring path = PaneFile(2);
    ASSERT_TRUE(WriteFileBytes(path, "old"));
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_EQ(LoadWeekTexts(kMonday), kStatusOk);
    Type(2, L"新しい予定");
    EXPECT_EQ(SaveWeek(kMonday), kStatusWriteFailed);
    // Clearing the day is refused just as new text is.
    Type(2, L"");
    EXPECT_EQ(SaveWeek(kMonday), kStatusWriteFailed);
    EXPECT_EQ(FileContent(path), "old");
    EXPECT_TRUE(Changed(2));
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WeekTextsTest, FailedLoadIsReportedEvenWhenLaterPanesLoad)
{
    // The failure of pane 1 must be returned although pane 5 loads after it, and must not keep
    // pane 5 from being filled.
    ASSERT_TRUE(WriteFileBytes(PaneFile(1), "held"));
    ASSERT_TRUE(WriteFileBytes(PaneFile(5), "later"));
    FileHeldElsewhere held(PaneFile(1));
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(LoadWeekTexts(kMonday), kStatusOpenFailed);
    EXPECT_EQ(Text(1), L"");
    EXPECT_EQ(Text(5), L"later");
}

TEST_F(WeekTextsTest, FocusedPaneIsSavedOnlyWhenChanged)
{
    diary.focusedPane = panes[3].textEdit;
    // Without the changed mark, as after a load, the text is not saved.
    SetWindowTextW(panes[3].textEdit, L"読んだだけ");
    SavePaneIfChanged();
    EXPECT_EQ(FileContent(PaneFile(3)), "<none>");
    // Changed but empty, with no file to empty: none is made.
    Type(3, L"");
    SavePaneIfChanged();
    EXPECT_EQ(FileContent(PaneFile(3)), "<none>");
    Type(3, L"木曜の予定");
    SavePaneIfChanged();
    EXPECT_EQ(FileContent(PaneFile(3)), ToShiftJis(L"木曜の予定"));

    // The focused field also decides the kind of file: the memo goes to the .dtw file with
    // Monday's date.
    diary.focusedPane = panes[kMemoPane].textEdit;
    Type(kMemoPane, L"メモ");
    SavePaneIfChanged();
    EXPECT_EQ(FileContent(folder + L"\\DailyData\\20020401.dtw"), ToShiftJis(L"メモ"));
}

} // namespace
