/*
 * Exports the fixture's week and compares the whole file with an expected text built in Shift-JIS
 * from the part given for each pane. The failure cases look at the returned status, and at the old
 * file and its folder after an export that could not replace it. The clipboard test works without
 * the fixture and reads the copied path back.
 */
#include "week_export.h"
#include "week_panes_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr DayNumber kExportDay = kWednesday;  // 3 April 2002

class WeekExportTest : public WeekPanesFixture {
protected:
    WeekExportTest() : WeekPanesFixture(L"C:\\tests\\diaryfiles-export") {}

    std::wstring ExportPath() const { return folder + L"\\20020401.txt"; }
};

// The export of the week of Monday 1 April 2002 on 3 April, with each pane's part given.
std::string ExpectedExport(const std::wstring (&parts)[kPaneCount])
{
    // Months and days are padded to two places with a space, so 1 April gives " 4/ 1". The memo's
    // heading ends in a space before its line break.
    const wchar_t *headings[kPaneCount] = {
        L"2002/ 4/ 1 (月)", L"2002/ 4/ 2 (火)", L"2002/ 4/ 3 (水)", L"2002/ 4/ 4 (木)",
        L"2002/ 4/ 5 (金)", L"2002/ 4/ 6 (土)", L"2002/ 4/ 7 (日)", L"第1週 "};
    std::wstring text = L"ベモ日誌: 2002/ 4/ 3\r\n　\r\n";
    // An empty part stands for a pane without text, which gets a single indent line under its
    // heading.
    for (int pane = 0; pane < kPaneCount; ++pane)
        text += std::wstring(headings[pane]) + L"\r\n" + (parts[pane].empty() ? L"　\r\n" : parts[pane]);
    return ToShiftJis(text);
}

TEST_F(WeekExportTest, AnEmptyWeekGivesEachHeadingAndOneIndentLine)
{
    ASSERT_EQ(ExportWeek(ExportPath().c_str(), kExportDay, kMonday), kStatusOk);
    const std::wstring empty[kPaneCount];
    EXPECT_EQ(FileContent(ExportPath()), ExpectedExport(empty));
}

TEST_F(WeekExportTest, PaneTextsAreIndentedLineByLine)
{
    // In the expected parts blank lines between texts vanish and each pane with content ends in
    // one extra indent line; a pane of line breaks alone gives two indent lines.
    SetWindowTextW(panes[0].textEdit, L"first line\r\nsecond line");  // no final line break
    SetWindowTextW(panes[1].textEdit, L"\r\n会議\r\n\r\n\r\n資料\r\n\r\n");  // blank lines
    SetWindowTextW(panes[2].textEdit, L"\r\n\r\n\r\n");                   // only line breaks
    SetWindowTextW(panes[kMemoPane].textEdit, L"買い物\r\n＊済み\r\n");
    // Were the old content only overwritten from its start, the rest of the 3000 bytes would show
    // in the comparison.
    ASSERT_TRUE(WriteFileBytes(ExportPath(), std::string(3000, 'x')));  // an older, longer file

    ASSERT_EQ(ExportWeek(ExportPath().c_str(), kExportDay, kMonday), kStatusOk);
    const std::wstring parts[kPaneCount] = {
        L"　first line\r\n　second line\r\n　\r\n",
        L"　会議\r\n　資料\r\n　\r\n",
        L"　\r\n　\r\n",
        L"", L"", L"", L"",
        L"　買い物\r\n　＊済み\r\n　\r\n",
    };
    EXPECT_EQ(FileContent(ExportPath()), ExpectedExport(parts));
}

TEST_F(WeekExportTest, AFileThatCannotBeWrittenIsReported)
{
    EXPECT_EQ(ExportWeek((folder + L"\\missing\\20020401.txt").c_str(), kExportDay, kMonday),
              kStatusWriteFailed);
    ASSERT_TRUE(WriteFileBytes(ExportPath(), "old"));
    {
        // The inner block ends the holder's life before the file is read back.
        FileHeldElsewhere held(ExportPath());
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(ExportWeek(ExportPath().c_str(), kExportDay, kMonday), kStatusWriteFailed);
    }
    // The export that could not take the old file's place leaves it whole, and nothing beside it.
    EXPECT_EQ(FileContent(ExportPath()), "old");
    WIN32_FIND_DATAW found;
    HANDLE left = FindFirstFileW((folder + L"\\~vm*.tmp").c_str(), &found);
    EXPECT_EQ(left, INVALID_HANDLE_VALUE);
    if (left != INVALID_HANDLE_VALUE)
        FindClose(left);
}

TEST(CopyPathToClipboardTest, TheClipboardHoldsThePathAsUnicodeText)
{
    CopyPathToClipboard(L"\\Voredod\\週予定.txt");
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    std::wstring text;
    if (data) {
        // The block still belongs to the clipboard, so the text is copied out before the clipboard
        // closes and the handle is not freed.
        text = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    EXPECT_EQ(text, L"\\Voredod\\週予定.txt");
}

} // namespace
