/*
 * Checks the bulk entry dialog from its controls down to the day files and week settings it
 * changes. Most tests create it modeless, so messages can be sent straight to it without a message
 * loop; the closing test runs it modally because there the end of the dialog is what matters. Work
 * lines are put into the box or generated, a button is pressed, and the box is then compared with
 * the files. The current day and the kind chosen last are global state, set before each test and
 * cleared after it.
 */
#include "bulk_entry_dialog.h"
#include "caption_ok.h"
#include "day_file_fixture.h"
#include "file_dialog_answer.h"
#include "message_box_recorder.h"
#include "settings.h"
#include "diary_state.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The dialog created modeless over a data folder of its own, on 10 May 2002 (a Friday).
class BulkEntryDialogTest : public DayFileFixture {
protected:
    BulkEntryDialogTest() : DayFileFixture(L"C:\\tests\\diarybulk") {}

    void SetUp() override
    {
        DayFileFixture::SetUp();
        // The current day gives the first day for generated lines and the year for work lines,
        // which carry only month and day.
        diary.currentDay = DayNumberOf(2002, 5, 10);
        settings.bulkEntryKind = 1;
    }
    void TearDown() override
    {
        // The dialog goes first, while the state and folder it works on are still there.
        if (dialog)
            DestroyWindow(dialog);
        diary.currentDay = 0;
        settings.bulkEntryKind = 0;
        DayFileFixture::TearDown();
    }

    // WM_INITDIALOG is handled before CreateDialogParamW returns, so the lists and texts are ready
    // at once. The day and the kind setting must be set before this call.
    HWND Open()
    {
        dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_BULK_ENTRY),
                                    nullptr, BulkEntryDialogProc, 0);
        return dialog;
    }
    HWND Item(int id) const { return GetDlgItem(dialog, id); }
    std::wstring Work() const { return WindowText(Item(IDC_BULK_WORK)); }
    void SetWork(const wchar_t *text) const { SetWindowTextW(Item(IDC_BULK_WORK), text); }
    // A real click, so the radio buttons switch and the dialog gets its command. It also moves the
    // focus to the button, which matters to tests that check the focus.
    void Press(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    // The dialog is not told of this choice; it reads the lists when lines are generated.
    void Choose(int list, int entry) const { SendMessageW(Item(list), CB_SETCURSEL, entry, 0); }
    std::wstring ListEntry(int list, int entry) const
    {
        wchar_t text[32] = L"";
        SendMessageW(Item(list), CB_GETLBTEXT, entry, reinterpret_cast<LPARAM>(text));
        return text;
    }
    // Which of the kind buttons are on and which kind controls are enabled, as "1000:1 1004:1 …".
    std::wstring KindState() const
    {
        // One string holds all seven states, so a single comparison also catches a control left on
        // by the previous kind. The run start, 1007, is listed before the run length, 1006.
        std::wstring state;
        for (int id : {IDC_BULK_WEEKLY, IDC_BULK_MONTHLY, IDC_BULK_DAYS})
            state += std::to_wstring(id) + L":" + (IsDlgButtonChecked(dialog, id) ? L"1 " : L"0 ");
        for (int id : {IDC_BULK_WEEKDAY, IDC_BULK_DAY_OF_MONTH, IDC_BULK_RUN_START, IDC_BULK_RUN_LENGTH})
            state += std::to_wstring(id) + (IsWindowEnabled(Item(id)) ? L"+ " : L"- ");
        return state;
    }
    std::wstring DayText(int month, int day) const
    {
        return FromShiftJis(FileContent(DayFile(DayNumberOf(2002, month, day), kEntryFile)));
    }
    std::string WeekSettings(int month, int day) const
    {
        return FileContent(DayFile(DayNumberOf(2002, month, day), kWeekSettingsFile));
    }

    HWND dialog = nullptr;
};

constexpr wchar_t kWeeklyOn[] = L"1000:1 1001:0 1002:0 1004+ 1005- 1007- 1006- ";
constexpr wchar_t kMonthlyOn[] = L"1000:0 1001:1 1002:0 1004- 1005+ 1007- 1006- ";
constexpr wchar_t kDaysOn[] = L"1000:0 1001:0 1002:1 1004- 1005- 1007+ 1006+ ";

TEST_F(BulkEntryDialogTest, OpensOnTheCurrentDayWithEveryList)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(WindowText(dialog), L"2002/ 5/10からの年内行事");
    EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
    EXPECT_EQ(WindowText(Item(IDC_BULK_RUN_START)), L"05/10");
    EXPECT_EQ(Work(), L"");
    // The dialog lifts the edit control's default limit, because a year of lines or a loaded file
    // can be long.
    EXPECT_GT(SendMessageW(Item(IDC_BULK_WORK), EM_GETLIMITTEXT, 0, 0), 1000000);
    struct List {
        int id;
        int count;
        const wchar_t *first;
        const wchar_t *last;
    } lists[] = {
        {IDC_BULK_WEEKDAY, 7, L"月曜日", L"日曜日"},
        {IDC_BULK_DAY_OF_MONTH, 31, L" 1", L"31"},
        {IDC_BULK_RUN_LENGTH, 13, L"2日間", L"2週間"},
    };
    for (const List &list : lists) {
        SCOPED_TRACE(list.id);
        EXPECT_EQ(SendMessageW(Item(list.id), CB_GETCOUNT, 0, 0), list.count);
        EXPECT_EQ(SendMessageW(Item(list.id), CB_GETCURSEL, 0, 0), 0);
        EXPECT_EQ(ListEntry(list.id, 0), list.first);
        EXPECT_EQ(ListEntry(list.id, list.count - 1), list.last);
    }
    // The run lengths start at two days, so entry 5 is seven days and is worded as one week.
    EXPECT_EQ(ListEntry(IDC_BULK_RUN_LENGTH, 5), L"1週間");
    // Days below 10 are padded with a space to two places.
    EXPECT_EQ(ListEntry(IDC_BULK_DAY_OF_MONTH, 8), L" 9");
    EXPECT_EQ(WindowText(Item(IDC_BULK_GENERATE)), L"生成(&A)");
    EXPECT_EQ(WindowText(Item(IDC_BULK_LOAD)), L"ﾌｧｲﾙ(&F)");
}

TEST_F(BulkEntryDialogTest, TheKindButtonsFollowTheSettingAndEnableTheirControls)
{
    struct Case {
        int setting;
        const wchar_t *state;
    } cases[] = {{1, kWeeklyOn}, {2, kMonthlyOn}, {3, kDaysOn}, {0, kWeeklyOn}, {7, kWeeklyOn}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        settings.bulkEntryKind = c.setting;
        ASSERT_TRUE(Open());
        EXPECT_EQ(KindState(), c.state);
        // Open replaces the stored handle, so each case has to destroy its own dialog first.
        DestroyWindow(dialog);
    }
    settings.bulkEntryKind = 1;
    ASSERT_TRUE(Open());
    Press(IDC_BULK_DAYS);
    EXPECT_EQ(KindState(), kDaysOn);
    Press(IDC_BULK_MONTHLY);
    EXPECT_EQ(KindState(), kMonthlyOn);
    Press(IDC_BULK_WEEKLY);
    EXPECT_EQ(KindState(), kWeeklyOn);
    EXPECT_EQ(settings.bulkEntryKind, 1) << "choosing a kind is not generating";
}

TEST_F(BulkEntryDialogTest, GeneratedLinesGoAfterTheWorkTextAndTheKindIsKept)
{
    ASSERT_TRUE(Open());
    SetWindowTextW(Item(IDC_BULK_TEXT), L"給料日");
    Press(IDC_BULK_MONTHLY);
    // Entry 30 is the 31st, as the entries count from 0. From 10 May on, the months without a 31st
    // are passed over, which leaves May, July, August, October and December.
    Choose(IDC_BULK_DAY_OF_MONTH, 30);
    Press(IDC_BULK_GENERATE);
    EXPECT_EQ(Work(), L"05/31 給料日\r\n07/31 給料日\r\n08/31 給料日\r\n10/31 給料日\r\n12/31 給料日\r\n");
    EXPECT_EQ(settings.bulkEntryKind, 2);
    EXPECT_EQ(GetFocus(), Item(IDC_BULK_WORK));

    // A typed line without a line break, all of it selected: it stays, and the lines follow it.
    SetWork(L"先頭");
    // Inserting replaces the selection in an edit control, so the dialog must move the caret to
    // the end first or this line would be lost.
    SendMessageW(Item(IDC_BULK_WORK), EM_SETSEL, 0, -1);
    SetWindowTextW(Item(IDC_BULK_TEXT), L"旅行");
    Press(IDC_BULK_DAYS);
    SetWindowTextW(Item(IDC_BULK_RUN_START), L"12/25");
    Choose(IDC_BULK_RUN_LENGTH, 12);  // 2週間
    Press(IDC_BULK_GENERATE);
    // The run is 14 days long but stops with the year: 25 to 31 December gives seven lines, still
    // numbered out of 14. The first day carries the arrow and the days after it the bar.
    const std::wstring run = L"12/25 ↑ [1/14]旅行\r\n12/26 │ [2/14]旅行\r\n12/27 │ [3/14]旅行\r\n"
                             L"12/28 │ [4/14]旅行\r\n12/29 │ [5/14]旅行\r\n12/30 │ [6/14]旅行\r\n"
                             L"12/31 │ [7/14]旅行\r\n";
    EXPECT_EQ(Work(), L"先頭\r\n" + run);
    EXPECT_EQ(settings.bulkEntryKind, 3);
    // The work text now ends in a line break, so no second one may be put between the two runs.
    SendMessageW(Item(IDC_BULK_WORK), EM_SETSEL, 0, 2);
    Press(IDC_BULK_GENERATE);
    EXPECT_EQ(Work(), L"先頭\r\n" + run + run);

    Press(IDC_BULK_WEEKLY);
    // Entry 4 of a list that begins with Monday becomes (4 + 1) % 7 = 5, which is Friday counted
    // from Sunday.
    Choose(IDC_BULK_WEEKDAY, 4);  // Friday
    Press(IDC_BULK_CLEAR);
    EXPECT_EQ(Work(), L"");
    Press(IDC_BULK_GENERATE);
    std::wstring weekly = Work();
    // Each line is 10 characters long: five for the date, a space, two for the text and CR LF. The
    // current day is itself a Friday and is included; 27 December is the last Friday of the year.
    EXPECT_EQ(weekly.substr(0, 10), L"05/10 旅行\r\n");
    EXPECT_EQ(weekly.substr(weekly.size() - 10), L"12/27 旅行\r\n");
    EXPECT_EQ(settings.bulkEntryKind, 1);
}

TEST_F(BulkEntryDialogTest, ApplyWritesTheDaysAndKeepsOnlyTheRejectedLines)
{
    // This text must survive both applying and removing, since only the work lines' own text may
    // be touched.
    ASSERT_TRUE(WriteFileBytes(DayFile(DayNumberOf(2002, 5, 3), kEntryFile), ToShiftJis(L"朝会\r\n")));
    ASSERT_TRUE(WriteFileBytes(DayFile(DayNumberOf(2002, 5, 6), kWeekSettingsFile),
                               "[SG]\r\nTakeOver=1\r\n"));
    ASSERT_TRUE(Open());
    // One line of each sort: coloured, starred, impossible month, blank, coloured with a space
    // after the mark, plain, and a last line without a break. Days before the current one are
    // accepted too, as the year is all that is taken from it.
    const wchar_t *work = L"05/03R憲法記念日\r\n*済んだ行\r\n13/01 x\r\n\r\n05/04B みどりの日\r\n"
                          L"05/10 会議\r\n05/12R母の日";
    SetWork(work);
    Press(IDC_BULK_APPLY);
    // Starred and blank lines drop out without a message. The rejected line comes back starred
    // with its reason, in the form that a later walk passes over.
    EXPECT_EQ(Work(), L"*13/01 x->日付が不正\r\n");
    EXPECT_EQ(GetFocus(), Item(IDC_BULK_WORK));
    EXPECT_EQ(DayText(5, 3), L"朝会\r\n憲法記念日\r\n");
    // After a colour mark the text is taken as it stands, space included, while the single space
    // in the place of a mark is not part of the text.
    EXPECT_EQ(DayText(5, 4), L" みどりの日\r\n");
    EXPECT_EQ(DayText(5, 10), L"会議\r\n");
    EXPECT_EQ(DayText(5, 12), L"母の日");
    // Friday red and Saturday blue in a week without a settings file; Sunday red in a week whose
    // file held only the carry-over mark (red is Sunday's default, so nothing changes there).
    EXPECT_EQ(WeekSettings(4, 29), "[DAYCOLOR]\r\nHoliday=0000212\r\n");
    EXPECT_EQ(WeekSettings(5, 6), "[SG]\r\nTakeOver=1\r\n");

    // The same lines again: every text twice; removing them takes every copy and blank line.
    SetWork(work);
    Press(IDC_BULK_APPLY);
    EXPECT_EQ(DayText(5, 3), L"朝会\r\n憲法記念日\r\n憲法記念日\r\n");
    EXPECT_EQ(DayText(5, 12), L"母の日\r\n母の日") << "each text starts a line of its own";
    // Two copies and a blank line, with another text between them, so that removal has to go
    // through the whole file and keep only that text.
    ASSERT_TRUE(WriteFileBytes(DayFile(DayNumberOf(2002, 5, 10), kEntryFile),
                               ToShiftJis(L"会議\r\n\r\n昼食\r\n会議\r\n")));
    SetWork(work);
    Press(IDC_BULK_REMOVE);
    EXPECT_EQ(Work(), L"*13/01 x->日付が不正\r\n");
    EXPECT_EQ(DayText(5, 3), L"朝会\r\n");
    // Removing the only text leaves an empty file behind, not a missing one.
    EXPECT_EQ(DayText(5, 4), L"");
    EXPECT_EQ(DayText(5, 10), L"昼食\r\n");
    EXPECT_EQ(DayText(5, 12), L"");
    EXPECT_EQ(WeekSettings(4, 29), "[DAYCOLOR]\r\nHoliday=0000212\r\n") << "removing leaves colours";
}

TEST_F(BulkEntryDialogTest, ADayFileHeldElsewhereStopsTheWalkAndKeepsTheRestOfTheLines)
{
    MessageBoxRecorder boxes;
    std::wstring held = DayFile(DayNumberOf(2002, 5, 4), kEntryFile);
    ASSERT_TRUE(WriteFileBytes(held, "abc\r\n"));
    // Keeps the file of 4 May in use for the whole test, so the dialog's write to it fails.
    FileHeldElsewhere holder(held);
    ASSERT_TRUE(holder.Held());
    ASSERT_TRUE(Open());
    // The order matters: applying writes "a" to 3 May before it stops, and removing then has a
    // text to take out.
    for (int button : {IDC_BULK_APPLY, IDC_BULK_REMOVE}) {
        SCOPED_TRACE(button);
        boxes.Clear();
        SetWork(L"99/99 x\r\n05/03 a\r\n05/04R b\r\n*c\r\n05/05 d");
        Press(button);
        // The rejected line stays, the finished 3 May line is gone, and from the failing line on
        // everything is kept as typed, starred line included. Pressing the button again would
        // therefore not write 3 May twice.
        EXPECT_EQ(Work(), L"*99/99 x->日付が不正\r\n05/04R b\r\n*c\r\n05/05 d");
        EXPECT_EQ(WeekSettings(4, 29), "<none>") << "no colour for a text not written";
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"ファイルの書き込みに失敗しました。\n2002/ 5/ 4");
        EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    }
    EXPECT_EQ(DayText(5, 3), L"") << "removed again by the second walk";
    // The walk stopped at 4 May, so the day after it was never reached.
    EXPECT_EQ(DayText(5, 5), L"<none>");
}

TEST_F(BulkEntryDialogTest, LinesWithCharactersShiftJisHasNoFormForAreKeptAndNothingIsWritten)
{
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Open());
    // The first line could be stored, but the check covers the whole box before the walk begins,
    // so not even that day is written.
    const wchar_t *work = L"05/03 朝会\r\n05/04 𠮷野家\r\n05/05 café\r\n05/06 𠮷";
    for (int button : {IDC_BULK_APPLY, IDC_BULK_REMOVE}) {
        SCOPED_TRACE(button);
        boxes.Clear();
        SetWork(work);
        Press(button);
        EXPECT_EQ(Work(), work);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // Each character is named once although 𠮷 stands in two lines. It takes two wchar_t units
        // and must be reported as one character.
        EXPECT_EQ(boxes.Boxes()[0].text, L"ファイルに保存できない文字があります。その文字を消すか、ほかの文字に置き換えてください。\n予定の行: 𠮷、é");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(DayText(5, 3), L"<none>");
        EXPECT_EQ(DayText(5, 5), L"<none>");
    }
}

TEST_F(BulkEntryDialogTest, TheFileButtonLoadsAShiftJisFile)
{
    std::wstring path = folder + L"\\caldata.txt";
    ASSERT_TRUE(WriteFileBytes(path, ToShiftJis(L"05/03R憲法記念日\r\n05/05 こどもの日\r\n")));
    ASSERT_TRUE(Open());
    SetWork(L"消える行");
    SetFocus(Item(IDC_BULK_TEXT));
    FileDialogAnswer answer;
    // The answer has to be waiting before the command, because the file dialog is modal and the
    // command returns only after it.
    answer.Expect(L"\\caldata.txt", path, IDOK);
    // Sent as a command and not as a click, since a click would take the focus from the text field
    // and the check below is that the focus returns there.
    SendMessageW(dialog, WM_COMMAND, IDC_BULK_LOAD, 0);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(answer.proposed, L"caldata.txt");
    // Loading replaces the work text; it is not appended as generated lines are.
    EXPECT_EQ(Work(), L"05/03R憲法記念日\r\n05/05 こどもの日\r\n");
    EXPECT_EQ(GetFocus(), Item(IDC_BULK_TEXT));

    // Lines broken by LF or CR alone come into the box as its own lines.
    ASSERT_TRUE(WriteFileBytes(path, ToShiftJis(L"05/03R憲法記念日\n05/04 みどりの日\r05/05 こどもの日\n")));
    answer.Expect(L"\\caldata.txt", path, IDOK);
    Press(IDC_BULK_LOAD);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(Work(), L"05/03R憲法記念日\r\n05/04 みどりの日\r\n05/05 こどもの日\r\n");
    // Three lines and the empty one after the last break. An edit control does not break lines at
    // LF or CR alone, so the count shows that the breaks were converted.
    EXPECT_EQ(SendMessageW(Item(IDC_BULK_WORK), EM_GETLINECOUNT, 0, 0), 4);

    // Cancelling changes nothing.
    answer.Expect(L"\\caldata.txt", L"", IDCANCEL);
    Press(IDC_BULK_LOAD);
    ASSERT_TRUE(answer.seen);
    EXPECT_EQ(Work(), L"05/03R憲法記念日\r\n05/04 みどりの日\r\n05/05 こどもの日\r\n");
}

// Runs the dialog modally; from inside its loop the work box gets the text and the caption OK
// button is pressed, once on every tick for as long as the dialog stays.
struct CloseVisit {
    const wchar_t *work;
    UINT message;  // how the close is asked for
    WPARAM wParam;
    int presses = 0;
};
// A timer callback gets no pointer of its own, so the case is handed to it through this global.
CloseVisit closeVisit;

// The dialog's modal loop dispatches the timer, which is how code runs while RunBulkEntryDialog is
// still waiting. 32770 is the system's dialog class, and the caption tells this dialog from
// others. Until it exists, and once it is gone, the tick does nothing and is not counted.
void CALLBACK PressOk(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = FindWindowW(MAKEINTATOM(32770), L"2002/ 5/10からの年内行事");
    if (!dialog)
        return;
    // The text is set on the first press only; later presses find whatever the dialog kept after a
    // refused close.
    if (closeVisit.presses++ == 0)
        SetDlgItemTextW(dialog, IDC_BULK_WORK, closeVisit.work);
    // An agreed close is posted as WM_CLOSE. Posted messages are taken before timer messages, so
    // the dialog ends before another tick could press again.
    SendMessageW(dialog, closeVisit.message, closeVisit.wParam, 0);
}

TEST_F(BulkEntryDialogTest, ClosingWithLinesLeftAsksFirst)
{
    struct Case {
        const wchar_t *work;
        UINT message;
        WPARAM wParam;
        int firstAnswer;
        int presses;  // until the dialog closed
        size_t questions;
    } cases[] = {
        {L"", WM_COMMAND, IDOK, IDOK, 1, 0},
        {L"05/03 x", WM_COMMAND, IDOK, IDCANCEL, 2, 2},
        {L"05/03 x", WM_COMMAND, IDOK, IDOK, 1, 1},
        {L"05/03 x", WM_COMMAND, IDCANCEL, IDCANCEL, 2, 2},
        {L"05/03 x", WM_SYSCOMMAND, SC_CLOSE, IDCANCEL, 2, 2},
        {L"", WM_SYSCOMMAND, SC_CLOSE, IDOK, 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.wParam << " " << c.firstAnswer);
        // A new recorder for each case, so an answer that was not used up cannot reach the next
        // one.
        MessageBoxRecorder boxes;
        boxes.Answer(c.firstAnswer);
        boxes.Answer(IDOK);
        // Also sets the press count back to 0.
        closeVisit = CloseVisit{c.work, c.message, c.wParam};
        UINT_PTR timer = SetTimer(nullptr, 0, 20, PressOk);
        ASSERT_TRUE(timer);
        // The result is IDOK however the close was asked for, even by IDCANCEL, so it does not
        // tell a caller which way was taken.
        EXPECT_EQ(RunBulkEntryDialog(GetModuleHandleW(nullptr), nullptr), IDOK);
        KillTimer(nullptr, timer);
        EXPECT_EQ(closeVisit.presses, c.presses);
        ASSERT_EQ(boxes.Boxes().size(), c.questions);
        for (const MessageBoxRecorder::Box &box : boxes.Boxes()) {
            EXPECT_EQ(box.text, L"「予定反映」を行わず終了しますか？");
            EXPECT_EQ(box.caption, L"予定一括入力");
            EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_OKCANCEL));
        }
    }
}

} // namespace
