#include "bulk_entry_dialog.h"
#include "diary_window_fixture.h"
#include "file_dialog_answer.h"
#include "week_settings.h"

namespace {

using ScheduleCommandsTest = DiaryWindowTest;

// From inside the bulk entry dialog: the work lines are applied, then the dialog is closed.
const wchar_t *workToApply = nullptr;
bool bulkDialogSeen = false;

void CALLBACK ApplyAndClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(MAKEINTATOM(32770), L"2002/ 4/ 3からの年内行事");
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    bulkDialogSeen = true;
    SetDlgItemTextW(dialog, IDC_BULK_WORK, workToApply);
    SendMessageW(dialog, WM_COMMAND, IDC_BULK_APPLY, 0);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return L"<closed>";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t *>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void PutOnClipboard(const wchar_t *text)
{
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

TEST_F(ScheduleCommandsTest, BulkEntrySavesTheWeekFirstAndShowsTheDayFilesAfterwards)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(0, L"朝会\r\n");
    CycleDayColor(5);  // Saturday tapped from blue to red, not saved yet
    workToApply = L"04/01R会議\r\n04/02 昼食\r\n";
    bulkDialogSeen = false;
    ASSERT_TRUE(SetTimer(nullptr, 0, 20, ApplyAndClose));
    Command(IDM_BULK_ENTRY);
    ASSERT_TRUE(bulkDialogSeen);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".dat")), ToShiftJis(L"朝会\r\n会議\r\n"));
    EXPECT_EQ(WindowText(panes[0].textEdit), L"朝会\r\n会議\r\n");
    EXPECT_EQ(WindowText(panes[1].textEdit), L"昼食\r\n");
    EXPECT_EQ(SendMessageW(panes[0].textEdit, EM_GETMODIFY, 0, 0), 0);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[DAYCOLOR]\r\nHoliday=2000022\r\n");
    EXPECT_EQ(dayColors[0], 2);
    EXPECT_EQ(dayColors[5], 2);
}

TEST_F(ScheduleCommandsTest, BulkEntryDoesNotOpenWhenTheWeekCannotBeSaved)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring monday = DayFile(2002, 4, 1, L".dat");
    ASSERT_TRUE(WriteFileBytes(monday, "old"));
    FileHeldElsewhere held(monday);
    ASSERT_TRUE(held.Held());
    TypeInto(0, L"まだ保存されていない");
    bulkDialogSeen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, ApplyAndClose);
    Command(IDM_BULK_ENTRY);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(bulkDialogSeen);
    EXPECT_EQ(boxes.OnlyText(), L"ファイルの書き込みに失敗しました。");
    EXPECT_EQ(WindowText(panes[0].textEdit), L"まだ保存されていない");
}

TEST_F(ScheduleCommandsTest, BulkEntryAsksFirstAboutTextTypedIntoAnUnreadPane)
{
    std::wstring wednesday = DayFile(2002, 4, 3, L".dat");
    ASSERT_TRUE(WriteFileBytes(wednesday, "stored"));
    {
        FileHeldElsewhere held(wednesday);
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(OpenDiary());
    }
    boxes.Clear();
    TypeInto(2, L"読めなかった日の入力");
    boxes.Answer(IDNO);
    workToApply = L"";
    bulkDialogSeen = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 20, ApplyAndClose);
    Command(IDM_BULK_ENTRY);
    KillTimer(nullptr, timer);
    EXPECT_FALSE(bulkDialogSeen);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"読めなかった日の入力");
    EXPECT_EQ(FileContent(wednesday), "stored");
}

TEST_F(ScheduleCommandsTest, ExportWritesANewFileUnderTheDefaultNameAndCopiesItsPath)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(0, L"first line\r\nsecond line");
    HWND focused = diary.focusedPane;
    FileDialogAnswer answer;
    answer.Expect(L"ファイル名を付けて保存", L"", IDOK);
    Command(IDM_EXPORT_WEEK);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.proposed, L"20020401.txt");
    EXPECT_TRUE(boxes.Boxes().empty());
    std::string exported = FileContent(DataPath(L"20020401.txt"));
    EXPECT_EQ(exported.substr(0, 60),
              ToShiftJis(L"ベモ日誌: 2002/ 4/ 3\r\n　\r\n2002/ 4/ 1 (月)\r\n　first line\r\n　second line\r\n　\r\n")
                  .substr(0, 60));
    std::wstring clipboard = ClipboardText();
    EXPECT_EQ(FileContent(clipboard), exported) << "the clipboard names the exported file";
    EXPECT_NE(clipboard.find(L"\\tests\\diaryshell\\data\\20020401.txt"), std::wstring::npos);
    EXPECT_EQ(GetFocus(), focused);

    // Over an existing file of another name: its content is replaced.
    std::wstring other = DataPath(L"週.txt");
    ASSERT_TRUE(WriteFileBytes(other, std::string(5000, 'x')));
    answer.Expect(L"ファイル名を付けて保存", other, IDOK);
    Command(IDM_EXPORT_WEEK);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(FileContent(other), exported);
    EXPECT_EQ(ClipboardText(), other);
}

TEST_F(ScheduleCommandsTest, ACancelledOrFailedExportLeavesTheClipboard)
{
    ASSERT_TRUE(OpenDiary());
    PutOnClipboard(L"前の内容");
    FileDialogAnswer answer;
    answer.Expect(L"ファイル名を付けて保存", L"", IDCANCEL);
    Command(IDM_EXPORT_WEEK);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(FileContent(DataPath(L"20020401.txt")), "<none>");

    std::wstring held = DataPath(L"held.txt");
    ASSERT_TRUE(WriteFileBytes(held, "old"));
    FileHeldElsewhere holder(held);
    ASSERT_TRUE(holder.Held());
    answer.Expect(L"ファイル名を付けて保存", held, IDOK);
    Command(IDM_EXPORT_WEEK);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(boxes.OnlyText(), L"ファイルの書き込みに失敗しました。");
    EXPECT_EQ(ClipboardText(), L"前の内容");
}

} // namespace
