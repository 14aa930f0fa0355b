#include "bulk_entry_dialog.h"
#include "diary_window_fixture.h"
#include "file_dialog_answer.h"
#include "tool_dialog_driver.h"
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

// Another program closes the diary while the bulk entry is open: the dialog goes with the
// main window, and the week's windows are gone for the refresh that would follow.
TEST_F(ScheduleCommandsTest, ClosingTheDiaryDuringBulkEntryShowsNoWeekAfterwards)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(3, L"木曜の予定");
    ToolDialogDriver driver({[&](HWND) { SendMessageW(window, WM_CLOSE, 0, 0); }});
    driver.Run(IDM_BULK_ENTRY);
    Pump();
    EXPECT_TRUE(driver.sawDialog);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(ToolDialogDriver::FindDialog());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(DayFile(2002, 4, 4, L".dat")), ToShiftJis(L"木曜の予定"));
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
    EXPECT_EQ(boxes.OnlyText(), L"ファイルの書き込みに失敗しました。\n2002年4月1日: "
                                L"ほかのプログラムがファイルを使用中です\n入力した内容は欄に残してあります。");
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

const wchar_t kSaveTitle[] = L"ファイル名を付けて保存";

TEST_F(ScheduleCommandsTest, ExportSavesTheWeekBeforeTheFileDialogOpens)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(2, L"書きかけの予定");
    CycleDayColor(5);  // Saturday from blue to red
    std::string dayWhileAsked, weekWhileAsked;
    FileDialogAnswer answer;
    answer.whenShown = [&] {
        dayWhileAsked = FileContent(DayFile(2002, 4, 3, L".dat"));
        weekWhileAsked = FileContent(DayFile(2002, 4, 1, L".ini"));
    };
    answer.Expect(kSaveTitle, L"", IDCANCEL);
    Command(IDM_EXPORT_WEEK);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(dayWhileAsked, ToShiftJis(L"書きかけの予定"));
    EXPECT_EQ(weekWhileAsked, "[DAYCOLOR]\r\nHoliday=0000022\r\n");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ScheduleCommandsTest, ANameTooLongForThePathIsToldAndTheDialogStays)
{
    ASSERT_TRUE(OpenDiary());
    PutOnClipboard(L"前の内容");
    // The data folder is 25 characters long: with this name and ".txt" the path takes 260.
    const struct {
        const char *name;
        std::wstring typed;
    } cases[] = {
        {"in the folder", std::wstring(231, L'週')},
        {"as a whole path", DataPath(std::wstring(400, L'週') + L".txt")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        FileDialogAnswer answer, cancel;
        answer.whenShown = [&] { cancel.Expect(kSaveTitle, L"", IDCANCEL); };
        answer.Expect(kSaveTitle, c.typed, IDOK);
        Command(IDM_EXPORT_WEEK);
        ASSERT_TRUE(answer.seen);
        EXPECT_TRUE(cancel.seen) << "the dialog stayed for another name";
        EXPECT_EQ(boxes.OnlyText(),
                  L"ファイルの名前が長すぎます。フォルダの名前と合わせて259文字までの名前を指定してください。");
        EXPECT_EQ(ClipboardText(), L"前の内容");
        EXPECT_EQ(GetFocus(), diary.focusedPane);
    }
    // One character less fits.
    boxes.Clear();
    FileDialogAnswer answer;
    answer.Expect(kSaveTitle, std::wstring(230, L'週'), IDOK);
    Command(IDM_EXPORT_WEEK);
    ASSERT_TRUE(answer.seen);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(ClipboardText(), DataPath(std::wstring(230, L'週') + L".txt"));
}

TEST_F(ScheduleCommandsTest, AWeekHoldingCharactersWithoutAShiftJisFormIsNotExported)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(3, L"𠮷野家で昼食");
    TypeInto(kMemoPane, L"café");
    FileDialogAnswer answer;
    answer.Expect(kSaveTitle, L"", IDOK);
    Command(IDM_EXPORT_WEEK);
    EXPECT_FALSE(answer.seen);
    EXPECT_EQ(boxes.OnlyText(), L"ファイルに保存できない文字があります。その文字を消すか、ほかの文字に置き換えてください。\n2002年4月4日: 𠮷");
    EXPECT_EQ(FileContent(DataPath(L"20020401.txt")), "<none>");
    EXPECT_EQ(WindowText(panes[3].textEdit), L"𠮷野家で昼食");
    EXPECT_EQ(FileContent(DayFile(2002, 4, 4, L".dat")), "<none>") << "nothing saved either";
}

} // namespace
