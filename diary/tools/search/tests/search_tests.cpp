/*
 * Runs the search command against a real diary window, real day files and the installed library,
 * then checks the rows of the result list and the message boxes shown. The search dialog is modal
 * and holds the test's thread until it closes, so it is answered by a timer callback that its own
 * message loop dispatches. The test and that callback share one global: a test fills it in, starts
 * the timer, issues the command and afterwards reads back what the dialog showed. It has to be
 * reset before each further search in a test, or the old findings would pass for new ones. The
 * result list is modeless and is reached through diary.searchDialog, which is null when no list is
 * open.
 */
#include "diary_window_fixture.h"
#include "diary_search.h"
#include "result_list.h"
#include "search_dialog.h"
#include "search_clock_ahead.h"

#include "caption_ok.h"
#include "real_input.h"

#include <commctrl.h>

#include <thread>
#include <vector>

// The diary's search through the library installed in the device's \Windows.
namespace {

// How the test answers the search dialog from inside its own loop, and what it showed.
struct DialogAnswer {
    const wchar_t *text = nullptr; // typed over what the dialog offers; null keeps it
    int caseButton = 0;            // IDC_CASE_SENSITIVE, IDC_CASE_INSENSITIVE, or 0 to leave it
    int button = IDOK;             // IDOK, IDCANCEL, or 0 to close the dialog with WM_CLOSE
    // Stays false when no dialog came up, which is how a search of a selection proves that it
    // asked nothing.
    bool seen = false;
    std::wstring offered;
    bool sensitiveChecked = false;
    bool captionOk = false;
    LRESULT limit = 0;
};

// Global because a timer callback is handed no pointer of the caller's. The timer runs on the
// test's own thread, so no lock is needed.
DialogAnswer answer;

// Polls for the dialog: each tick that finds none leaves the timer running, and the first that
// finds it answers it and ends the timer.
void CALLBACK AnswerSearchDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(MAKEINTATOM(32770), L"検索");
    if (!dialog)
        return;
    // Stopped before the dialog is answered, so that this timer cannot also answer the dialog of a
    // later search.
    KillTimer(nullptr, timer);
    answer.seen = true;
    // What the dialog offers is read before anything is typed or clicked, since the steps below
    // change the same controls.
    answer.offered = WindowText(GetDlgItem(dialog, IDC_SEARCH_TEXT));
    answer.sensitiveChecked = IsDlgButtonChecked(dialog, IDC_CASE_SENSITIVE) == BST_CHECKED;
    answer.captionOk = (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) != 0;
    answer.limit = SendDlgItemMessageW(dialog, IDC_SEARCH_TEXT, EM_GETLIMITTEXT, 0, 0);
    if (answer.text)
        SetDlgItemTextW(dialog, IDC_SEARCH_TEXT, answer.text);
    // BM_CLICK acts as a tap would, so the button changes its check mark and notifies the dialog;
    // setting the check alone would skip the notification.
    if (answer.caseButton)
        SendDlgItemMessageW(dialog, answer.caseButton, BM_CLICK, 0, 0);
    if (answer.button)
        SendMessageW(dialog, WM_COMMAND, answer.button, 0);
    else
        SendMessageW(dialog, WM_CLOSE, 0, 0);
}

// Presses the stop button of the library's progress window once it shows a file.
class StopButtonPresser {
public:
    // The search keeps the test's thread busy until it ends, so the button has to be pressed from
    // another one. It looks about once a millisecond and gives up after 20000 tries, at least some
    // 20 seconds, so a window that never comes cannot hang the test.
    StopButtonPresser()
        : thread([this] {
              for (int attempt = 0; attempt < 20000 && !pressed; ++attempt, Sleep(1)) {
                  HWND progress = FindWindowW(nullptr, L"文字列検索中");
                  if (progress && !WindowText(GetDlgItem(progress, 1001)).empty()) {
                      PressDialogButton(progress, IDOK);
                      pressed = true;
                  }
              }
          })
    {
    }
    // Waits for the thread, which uses this object through its captured pointer. A std::thread
    // destroyed while still joinable would also end the whole program.
    ~StopButtonPresser() { thread.join(); }
    // Must stay declared before the thread: members are initialised in order of declaration, so
    // the flag is false before the thread first reads it.
    bool pressed = false;

private:
    std::thread thread;
};

class SearchTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        // The last text and the answer are globals that outlive a test; left alone, the first
        // dialog here would offer what an earlier test searched for.
        lastSearchText[0] = L'\0';
        answer = DialogAnswer{};
    }

    // Stored as Shift-JIS, the form in which the search reads the day files. A failed ASSERT
    // leaves only this helper, not the test that called it.
    static void WriteDay(int year, int month, int day, const std::wstring &text)
    {
        ASSERT_TRUE(WriteFileBytes(DayFile(year, month, day, L".dat"), ToShiftJis(text)));
    }

    // Runs command 40050 with the search dialog answered as `answer` says.
    void SearchWithDialog()
    {
        // Started before the command, which does not return until the dialog is closed. Without a
        // window the timer gets an id of its own, which the callback receives and uses to stop it.
        ASSERT_TRUE(SetTimer(nullptr, 0, 20, AnswerSearchDialog));
        Command(IDM_SEARCH);
        EXPECT_TRUE(answer.seen);
    }

    // Selects the whole text of a pane and runs command 40050 on it.
    void SearchSelection(int pane, const std::wstring &text)
    {
        TypeInto(pane, text.c_str());
        SetFocus(panes[pane].textEdit);
        // TakeSelection reads the pane from this field and does not ask Windows for the focus.
        diary.focusedPane = panes[pane].textEdit;
        // From 0 to -1 selects everything, so the text searched for is exactly the text typed.
        SendMessageW(panes[pane].textEdit, EM_SETSEL, 0, -1);
        ASSERT_TRUE(SetTimer(nullptr, 0, 20, AnswerSearchDialog)); // catches a dialog shown
        Command(IDM_SEARCH);
        EXPECT_FALSE(answer.seen) << "no dialog in selection mode";
        KillAnswerTimer();
    }

    static void KillAnswerTimer()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        }
    }

    // Looked up at each use, because every new search destroys the old list and creates another.
    static HWND List() { return GetDlgItem(diary.searchDialog, IDC_RESULT_LIST); }

    // The rows of the open result list as "day|count".
    static std::vector<std::wstring> Rows()
    {
        // Without an open list the result is empty, so a comparison with expected rows fails
        // plainly instead of sending messages to no window.
        std::vector<std::wstring> rows;
        if (!diary.searchDialog)
            return rows;
        int count = static_cast<int>(SendMessageW(List(), LVM_GETITEMCOUNT, 0, 0));
        // Rows are read in the order the list view shows them, so a comparison checks the sorting
        // as well as the contents.
        for (int row = 0; row < count; ++row) {
            wchar_t day[64] = L"", matches[16] = L"";
            LVITEMW item{};
            item.pszText = day;
            item.cchTextMax = 64;
            SendMessageW(List(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            item.iSubItem = 1;
            item.pszText = matches;
            item.cchTextMax = 16;
            SendMessageW(List(), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            rows.push_back(std::wstring(day) + L"|" + matches);
        }
        return rows;
    }

    static void SelectRow(int row)
    {
        LVITEMW item{};
        // The mask names the bits to change and the state gives their new values; a bit missing
        // from the mask would be left as it was.
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(List(), LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
    }

    // A tap on the header of a column, as the list view's header control takes it.
    static void TapHeader(int column)
    {
        // The header is a child window with coordinates of its own, and HDM_GETITEMRECT answers in
        // those, so the middle of the column can be used as it is. The list view passes the tap on
        // to the dialog as LVN_COLUMNCLICK.
        HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
        RECT place{};
        SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&place));
        LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        Pump();
    }

    // Where the list stands, in the main window's client coordinates.
    static POINT ListPlace()
    {
        // MoveBesideWeek works out its place in these coordinates, so its offsets of 5 and 40 can
        // be compared directly.
        RECT place;
        GetWindowRect(diary.searchDialog, &place);
        POINT corner{place.left, place.top};
        ScreenToClient(diary.mainWindow, &corner);
        return corner;
    }

    static int ClientWidth()
    {
        RECT client;
        GetClientRect(diary.mainWindow, &client);
        return client.right - client.left;
    }

    // The one message box shown, its text and icon.
    void ExpectOnlyBox(const std::wstring &text, UINT icon)
    {
        EXPECT_EQ(boxes.OnlyText(), text);
        // With no box or several, 0 stands in for the icon, so an empty list is never indexed and
        // the check still fails for the icons expected here.
        EXPECT_EQ(boxes.Boxes().size() == 1 ? boxes.Boxes()[0].Icon() : 0, icon);
    }
};

TEST_F(SearchTest, SelectionIsSearchedWithCaseWithoutTheDialog)
{
    WriteDay(2002, 3, 1, L"abc の打ち合わせ");
    WriteDay(2002, 5, 10, L"Abc と Abc");
    WriteDay(2002, 1, 7, L"x Abc");
    ASSERT_TRUE(OpenDiary());
    SearchSelection(2, L"Abc");
    ASSERT_TRUE(diary.searchDialog);
    EXPECT_EQ(WindowText(diary.searchDialog), L"検索結果");
    // 3 April is pane 2 of the week from Monday 1 April, and is listed because other days hold the
    // text too. 1 March has only the lower-case form and drops out; 10 May holds the text twice,
    // which makes two records in one row.
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"2002年05月10日|2", L"2002年04月03日|1",
                                                  L"2002年01月07日|1"}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_STREQ(lastSearchText, L"Abc");
    EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), "Abc") << "the week is saved first";
    EXPECT_EQ(GetFocus(), List());
}

TEST_F(SearchTest, ASelectionFoundOnlyWhereItIsSelectedIsNotFound)
{
    WriteDay(2002, 3, 1, L"ほかの日");
    ASSERT_TRUE(OpenDiary());
    // Saving the week puts the word into the file of 3 April, so the search does find it, once.
    // ReadResult drops a single record that falls on the selected day, here weekStart + 2.
    SearchSelection(2, L"独特な語");
    ExpectOnlyBox(L"該当文字列がありませんでした", static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_FALSE(diary.searchDialog);
}

// The memo's own file is not searched: a selection there found on one day is a real find.
TEST_F(SearchTest, ASelectionInTheMemoFoundOnOneDayIsListed)
{
    WriteDay(2002, 3, 1, L"独特な語");
    ASSERT_TRUE(OpenDiary());
    // For the memo selectedDay stays 0, so a single record is not taken for the selection itself.
    SearchSelection(kMemoPane, L"独特な語");
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"2002年03月01日|1"});
}

// TakeSelection copies fewer than 254 characters. At 253 the text is searched and found only in
// its own day, so nothing is reported found; from 254 on it is left empty but still counts as a
// selection, so no dialog opens and the search fails.
TEST_F(SearchTest, ASelectionOf254CharactersOrMoreFails)
{
    struct Case {
        size_t length;
        const wchar_t *text;
        UINT icon;
    } cases[] = {
        {253, L"該当文字列がありませんでした", MB_ICONEXCLAMATION},
        {254, L"検索処理が失敗しました", MB_ICONSTOP},
        {600, L"検索処理が失敗しました", MB_ICONSTOP},
    };
    ASSERT_TRUE(OpenDiary());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        // Each case expects exactly one box, so the box of the case before has to go.
        boxes.Clear();
        answer = DialogAnswer{};
        SearchSelection(2, std::wstring(c.length, L'語'));
        ExpectOnlyBox(c.text, c.icon);
        EXPECT_FALSE(diary.searchDialog) << c.length;
    }
}

TEST_F(SearchTest, DialogSearchesWithTheCaseChosenAndOffersTheLastText)
{
    WriteDay(2002, 3, 1, L"abc");
    WriteDay(2002, 3, 2, L"ABC");
    WriteDay(2002, 3, 3, L"ａｂｃ");
    ASSERT_TRUE(OpenDiary());
    answer.text = L"abc";
    SearchWithDialog();
    EXPECT_EQ(answer.offered, L"");
    EXPECT_TRUE(answer.sensitiveChecked);
    EXPECT_TRUE(answer.captionOk);
    EXPECT_EQ(answer.limit, 254);
    // With case, ABC of 2 March is left out while the full-width letters of 3 March still match:
    // the choice concerns case and not width.
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"2002年03月03日|1", L"2002年03月01日|1"}));

    answer = DialogAnswer{};
    // No text is set this time, so the dialog searches for the one it offers, which DiarySearch
    // kept from the first search.
    answer.caseButton = IDC_CASE_INSENSITIVE;
    SearchWithDialog();
    EXPECT_EQ(answer.offered, L"abc");
    EXPECT_TRUE(answer.sensitiveChecked) << "each search starts case-sensitive";
    EXPECT_EQ(Rows(), (std::vector<std::wstring>{L"2002年03月03日|1", L"2002年03月02日|1",
                                                  L"2002年03月01日|1"}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SearchTest, NothingFoundIsSaidAndAFailureOfTheLibraryToo)
{
    WriteDay(2002, 3, 1, L"abc");
    ASSERT_TRUE(OpenDiary());
    answer.text = L"xyz";
    SearchWithDialog();
    ExpectOnlyBox(L"該当文字列がありませんでした", static_cast<UINT>(MB_ICONEXCLAMATION));

    // A result file that another program holds cannot be made anew.
    boxes.Clear();
    // PrepareOutputFile passes over a file it cannot delete or open, so the search carries on and
    // the failure has to be told by a later step, in one box only.
    FileHeldElsewhere held(DataPath(L"SearchResult.txt"));
    ASSERT_TRUE(held.Held());
    answer = DialogAnswer{};
    answer.text = L"abc";
    SearchWithDialog();
    ExpectOnlyBox(L"検索処理が失敗しました", static_cast<UINT>(MB_ICONSTOP));
    EXPECT_FALSE(diary.searchDialog);
}

TEST_F(SearchTest, ATextWithCharactersWithoutAShiftJisFormIsNotSearched)
{
    WriteDay(2002, 3, 1, L"cafe で会う");
    ASSERT_TRUE(OpenDiary());
    // The é has no Shift-JIS form. Turned into a plain e, it would find the cafe of 1 March, which
    // is not what was asked for.
    answer.text = L"café";
    SearchWithDialog();
    ExpectOnlyBox(L"ファイルに保存できない文字があります。その文字を消すか、ほかの文字に置き換えてください。\n検索する文字列: é",
                  static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_FALSE(diary.searchDialog);
    // DiarySearch keeps the text before it checks whether it can be stored, so even a refused text
    // is remembered.
    EXPECT_STREQ(lastSearchText, L"café") << "offered again for mending";
}

TEST_F(SearchTest, ANewSearchClosesTheOldListEvenWhenCancelled)
{
    WriteDay(2002, 3, 1, L"abc");
    ASSERT_TRUE(OpenDiary());
    struct Case {
        const char *name;
        int button;
    } cases[] = {{"cancel", IDCANCEL}, {"closed", 0}, {"OK with no text", IDOK}};
    // Each round opens a list and then starts a search that ends at its dialog. SearchCommand
    // destroys the old list before it asks for anything, so the list is gone whichever way the
    // dialog ends.
    for (const Case &c : cases) {
        answer = DialogAnswer{};
        answer.text = L"abc";
        SearchWithDialog();
        // The handle is kept because the second search clears diary.searchDialog, and the check is
        // whether the old window itself still exists.
        HWND old = diary.searchDialog;
        ASSERT_TRUE(old) << c.name;
        answer = DialogAnswer{};
        answer.text = L"";
        answer.button = c.button;
        SearchWithDialog();
        EXPECT_FALSE(IsWindow(old)) << c.name;
        EXPECT_FALSE(diary.searchDialog) << c.name;
        EXPECT_TRUE(boxes.Boxes().empty()) << c.name;
        EXPECT_EQ(GetFocus(), diary.focusedPane) << c.name;
    }
}

// A week that cannot be saved first is told with its day and why, and its text stays.
TEST_F(SearchTest, AWeekThatCannotBeSavedFirstIsToldWithItsDay)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring monday = DayFile(2002, 4, 1, L".dat");
    // Written after the diary has opened, so these bytes can be told apart from the pane's text:
    // if they are still there at the end, nothing was saved over them.
    ASSERT_TRUE(WriteFileBytes(monday, "old"));
    {
        // The block releases the file before its content is read below. SearchCommand goes on to
        // the dialog even after a failed save, so the dialog is cancelled and the only box is the
        // one about saving.
        FileHeldElsewhere held(monday);
        ASSERT_TRUE(held.Held());
        TypeInto(0, L"まだ保存されていない");
        answer = DialogAnswer{};
        answer.button = IDCANCEL;
        SearchWithDialog();
    }
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"ファイルの書き込みに失敗しました。\n2002年4月1日: "
                                     L"ほかのプログラムがファイルを使用中です\n入力した内容は欄に残してあります。");
    EXPECT_EQ(WindowText(panes[0].textEdit), L"まだ保存されていない");
    EXPECT_EQ(FileContent(monday), "old");
}

TEST_F(SearchTest, TheDayHeaderReversesTheOrderAndASecondTapRestoresIt)
{
    WriteDay(2002, 3, 1, L"会議");
    WriteDay(2003, 3, 1, L"会議");
    WriteDay(2001, 12, 31, L"会議 会議");
    ASSERT_TRUE(OpenDiary());
    answer.text = L"会議";
    SearchWithDialog();
    const std::vector<std::wstring> newest = {L"2003年03月01日|1", L"2002年03月01日|1",
                                              L"2001年12月31日|2"};
    const std::vector<std::wstring> oldest(newest.rbegin(), newest.rend());
    ASSERT_EQ(Rows(), newest);
    // The day column starts in state 1, newest first; this tap makes it 2, oldest first. The tap
    // on the other column changes only that column's state, so the next tap here goes back to 1.
    TapHeader(0);
    EXPECT_EQ(Rows(), oldest);
    TapHeader(1);
    EXPECT_EQ(Rows(), oldest) << "the count column does not sort";
    TapHeader(0);
    EXPECT_EQ(Rows(), newest);
}

TEST_F(SearchTest, PickingARowShowsItsWeekAndMovesTheListBesideIt)
{
    WriteDay(2002, 5, 10, L"会議"); // a Friday: right column
    WriteDay(2002, 5, 14, L"会議"); // a Tuesday: left column
    ASSERT_TRUE(OpenDiary());
    answer.text = L"会議";
    SearchWithDialog();
    ASSERT_EQ(Rows(), (std::vector<std::wstring>{L"2002年05月14日|1", L"2002年05月10日|1"}));
    // Pane 3 is Thursday 4 April. Picking a row leaves this week, and ShowWeek is asked to save
    // its texts first, so this one must turn up in that day's file.
    TypeInto(3, L"未保存の木曜");

    // Enter on the second row, through the diary's loop.
    SelectRow(1);
    SetFocus(List());
    // Posted and not sent, because only a posted key passes through the message loop, where the
    // dialog handling would take Enter for OK if ListKeysProc did not claim it.
    PostMessageW(List(), WM_KEYDOWN, VK_RETURN, 1);
    Pump();
    ASSERT_TRUE(diary.searchDialog) << "Enter picks the row and leaves the list open";
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 5, 6));
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 5, 10));
    EXPECT_EQ(FocusedPane(), 4);
    EXPECT_EQ(Title(), L"5/10/02");
    EXPECT_EQ(WindowText(panes[4].textEdit), L"会議");
    EXPECT_EQ(FileContent(DayFile(2002, 4, 4, L".dat")), ToShiftJis(L"未保存の木曜"));
    // 10 May is 6 May + 4, so pane 4 has the day. Panes 0 to 3 form the left column; any other
    // pane puts the list at the left edge, 5 pixels in.
    EXPECT_EQ(ListPlace().x, 5);
    EXPECT_EQ(ListPlace().y, 40);
    EXPECT_EQ(GetFocus(), List());

    // A double tap on the first row, whose day's file has gone since.
    ASSERT_TRUE(DeleteFileW(DayFile(2002, 5, 14, L".dat").c_str()));
    SelectRow(0);
    RECT row{};
    // LVM_GETITEMRECT reads from left which part of the row is wanted, then overwrites the whole
    // rectangle with the answer.
    row.left = LVIR_BOUNDS;
    SendMessageW(List(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    LPARAM at = MAKELPARAM(row.left + 10, (row.top + row.bottom) / 2);
    SendMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(List(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 5, 14));
    EXPECT_EQ(FocusedPane(), 1);
    // 14 May is pane 1, in the left column, so the list moves over the right one: half the client
    // width plus 5.
    EXPECT_EQ(ListPlace().x, ClientWidth() / 2 + 5);
    EXPECT_EQ(ListPlace().y, 40);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Whether the first window is nearer the top of the screen than the second.
bool IsAbove(HWND upper, HWND lower)
{
    // GW_HWNDNEXT steps to the next window further down, so meeting the second window on the way
    // proves that it is lower; running out of windows means that it is not.
    for (HWND window = GetWindow(upper, GW_HWNDNEXT); window; window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == lower)
            return true;
    }
    return false;
}

// The device has no task bar: the list must stay where a tap can reach it, above the week,
// after a row is picked and the user goes on in the week, and a new search shows its list on top.
TEST_F(SearchTest, TheListStaysAboveTheWeekWhenAPaneIsTapped)
{
    WriteDay(2002, 3, 1, L"会議"); // a Friday: the list moves over the left column
    ASSERT_TRUE(OpenDiary());
    for (int search = 0; search < 2; ++search) {
        SCOPED_TRACE(search == 0 ? "first search" : "new search over the list");
        answer = DialogAnswer{};
        answer.text = L"会議";
        SearchWithDialog();
        HWND list = diary.searchDialog;
        ASSERT_TRUE(list);
        // Windows keeps an owned window above its owner, so this ownership is what the later
        // checks of the order rest on.
        EXPECT_EQ(GetWindow(list, GW_OWNER), window);
        EXPECT_TRUE(IsAbove(list, window));
        EXPECT_EQ(GetForegroundWindow(), list);

        SelectRow(0);
        SetFocus(List());
        PostMessageW(List(), WM_KEYDOWN, VK_RETURN, 1);
        Pump();
        ASSERT_EQ(FocusedPane(), 4);
        // Round 0 taps pane 6 and round 1 pane 5. Both are in the right column, clear of the list,
        // which has moved over the left one for the Friday picked.
        HWND tapped = panes[6 - search].textEdit;  // another place each time: no double tap
        RECT field;
        GetWindowRect(tapped, &field);
        POINT middle{(field.left + field.right) / 2, (field.top + field.bottom) / 2};
        ScreenToClient(window, &middle);
        RealTap(window, middle);
        // Real input arrives through the system's queue some time after the call, so the loop
        // waits up to 500 times 10 milliseconds, handling messages in between.
        for (int waits = 0; waits < 500 && GetFocus() != tapped; ++waits) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            Pump();
        }
        ASSERT_EQ(GetFocus(), tapped) << "the tap reached the pane";
        // A screen's window manager raises the window tapped; the headless one leaves that.
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        EXPECT_TRUE(IsWindowVisible(list));
        EXPECT_TRUE(IsAbove(list, window)) << "the list went behind the week";
    }
}

TEST_F(SearchTest, OkAndCancelCloseTheListAndGiveTheFocusBack)
{
    WriteDay(2002, 3, 1, L"abc");
    ASSERT_TRUE(OpenDiary());
    // Both buttons take the same way out: the dialog is destroyed, and OnDestroy clears
    // diary.searchDialog and returns the focus to the pane.
    for (int button : {IDOK, IDCANCEL}) {
        answer = DialogAnswer{};
        answer.text = L"abc";
        SearchWithDialog();
        HWND list = diary.searchDialog;
        ASSERT_TRUE(list);
        EXPECT_TRUE(GetWindowLongPtrW(list, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        SendMessageW(list, WM_COMMAND, button, 0);
        Pump();
        EXPECT_FALSE(IsWindow(list)) << button;
        EXPECT_FALSE(diary.searchDialog) << button;
        EXPECT_EQ(GetFocus(), diary.focusedPane) << button;
    }
}

TEST_F(SearchTest, RepaintsAndResizesOfTheWeekLeaveTheFocusInTheList)
{
    WriteDay(2002, 3, 1, L"abc");
    ASSERT_TRUE(OpenDiary());
    answer.text = L"abc";
    SearchWithDialog();
    ASSERT_EQ(GetFocus(), List());
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump();
    EXPECT_EQ(GetFocus(), List());
    RECT client;
    GetClientRect(window, &client);
    // The size sent is the one the window already has, so only the handling of the message is
    // tested and no layout changes.
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(GetFocus(), List());

    SetFocus(panes[5].textEdit);
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    EXPECT_EQ(GetFocus(), diary.focusedPane) << "outside the list the week takes it as before";
}

int weekPaints;

// Counts and passes every message on, so the week still paints as usual. Without that the paint
// request would stay open and come again and again.
LRESULT CALLBACK CountWeekPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                 DWORD_PTR)
{
    if (message == WM_PAINT)
        ++weekPaints;
    return DefSubclassProc(window, message, wParam, lParam);
}

// The progress window repaints the week when it turns active; the week must not take the
// activation back by moving the focus into a pane, which would start it all again.
TEST_F(SearchTest, TheWeekIsRepaintedFewTimesDuringASearch)
{
    WriteDay(2002, 3, 1, L"会議");
    ASSERT_TRUE(OpenDiary());
    // The procedure and the id 9 together name this subclass, and RemoveWindowSubclass below needs
    // the same pair.
    ASSERT_TRUE(SetWindowSubclass(window, CountWeekPaints, 9, 0));
    weekPaints = 0;
    answer.text = L"会議";
    SearchWithDialog();
    RemoveWindowSubclass(window, CountWeekPaints, 9);
    // An upper limit and not an exact count: a few repaints are normal, while windows taking the
    // activation from each other in turn would go far beyond it.
    EXPECT_LE(weekPaints, 4);
}

TEST_F(SearchTest, AStoppedSearchListsTheDaysFoundSoFar)
{
    // Gives 1500 different dates: 300 a year from 1995 to 1999, 28 to a month, with no day above
    // 28 so that each exists in every month. The last, 1499, gives 1999, month 1 + 299 / 28 = 11
    // and day 1 + 1499 % 28 = 16.
    for (int day = 0; day < 1500; ++day)
        WriteDay(1995 + day / 300, 1 + day % 300 / 28, 1 + day % 28, L"日誌の本文 会議 です。");
    ASSERT_TRUE(OpenDiary());
    answer.text = L"会議";
    // Loaded here, the library stays loaded through the diary's load and free of it.
    HMODULE library = LoadLibraryW(L"\\Windows\\SearchString.DLL");
    ASSERT_NE(library, nullptr);
    {
        SearchClockAhead clock(library);
        ASSERT_TRUE(clock.Patched());
        // Declared after the clock and so destroyed first: the thread has ended before the clock
        // goes, and both are gone before the library is freed.
        StopButtonPresser presser;
        SearchWithDialog();
        EXPECT_TRUE(presser.pressed);
    }
    FreeLibrary(library);
    size_t rows = Rows().size();
    EXPECT_GE(rows, 1u);
    // Every file holds the word, so a full search would give 1500 rows; fewer show that the stop
    // took effect, and at least one that the days already found were kept.
    EXPECT_LT(rows, 1500u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// In the open file menu, the item's letter.
void CALLBACK ChooseSearchItem(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Runs inside the menu's own message loop. It stops itself first, so the letter is typed only
    // once.
    KillTimer(nullptr, timer);
    keybd_event('K', 0, 0, 0);
    keybd_event('K', 0, KEYEVENTF_KEYUP, 0);
}

TEST_F(SearchTest, CtrlKAndTheMenuItemOpenTheSearch)
{
    WriteDay(2002, 3, 1, L"abc");
    ASSERT_TRUE(OpenDiary());
    answer.text = L"abc";
    ASSERT_TRUE(SetTimer(nullptr, 0, 20, AnswerSearchDialog));
    PressKeyWith(VK_CONTROL, 'K');
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"2002年03月01日|1"});

    answer = DialogAnswer{};
    answer.caseButton = IDC_CASE_INSENSITIVE;
    answer.text = L"ABC";
    // The letter waits 200 milliseconds so that the menu has time to open. The other timer can
    // start at once, since it does nothing until the dialog exists.
    ASSERT_TRUE(SetTimer(nullptr, 0, 200, ChooseSearchItem));
    ASSERT_TRUE(SetTimer(nullptr, 0, 20, AnswerSearchDialog));
    SetFocus(diary.focusedPane);
    // Bit 29 says that Alt is held, which makes this the menu letter Alt+F and not typed text. It
    // is posted so that the menu opens from within the loop in Pump.
    PostMessageW(GetFocus(), WM_SYSCHAR, L'f', 1 << 29);
    Pump();
    EXPECT_TRUE(answer.seen);
    EXPECT_EQ(Rows(), std::vector<std::wstring>{L"2002年03月01日|1"});
}

TEST_F(SearchTest, AMissingLibraryIsToldWithThePathTried)
{
    const std::wstring library = L"C:\\windows\\SearchString.DLL";
    const std::wstring aside = library + L".aside";
    ASSERT_TRUE(MoveFileW(library.c_str(), aside.c_str()));
    ASSERT_TRUE(OpenDiary());
    answer.text = L"abc";
    SearchWithDialog();
    // Put back before anything is checked, since other tests need the installed library.
    MoveFileW(aside.c_str(), library.c_str());
    ExpectOnlyBox(L"SearchString.DLL を読み込めません。\n\\Windows\\SearchString.DLL",
                  static_cast<UINT>(MB_ICONSTOP));
    EXPECT_FALSE(diary.searchDialog);
    EXPECT_EQ(GetModuleHandleW(L"SearchString.DLL"), nullptr);
}

// The library is loaded for the search alone.
TEST_F(SearchTest, TheLibraryIsUnloadedAfterEverySearch)
{
    WriteDay(2002, 3, 1, L"abc");
    ASSERT_TRUE(OpenDiary());
    // One text that is found and one that is not, since DiarySearch ends differently for each and
    // the library must be gone after both.
    for (const wchar_t *text : {L"abc", L"xyz"}) {
        answer = DialogAnswer{};
        answer.text = text;
        SearchWithDialog();
        EXPECT_EQ(GetModuleHandleW(L"SearchString.DLL"), nullptr) << text;
    }
}

int rowsNotifiedGone;

LRESULT CALLBACK CountRowsGone(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR)
{
    // The list view notifies its parent, so the dialog is the window to watch. lParam points to an
    // NMHDR only for WM_NOTIFY, so the message is tested first.
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR *>(lParam)->code == LVN_DELETEITEM)
        ++rowsNotifiedGone;
    return DefSubclassProc(window, message, wParam, lParam);
}

// A long list closes without a notification for each of its rows, which would take seconds.
TEST_F(SearchTest, ALongListClosesWithoutNotifyingEachRow)
{
    ASSERT_TRUE(OpenDiary());
    MatchList matches;
    DayNumber first = DayNumberFromDate({1995, 1, 1, 0, 0});
    // Opens the list directly, without files or a search. The records are added oldest first, the
    // order FillRows relies on, with one for each day, so 3000 records make 3000 rows.
    for (DayNumber day = first; day < first + 3000; ++day)
        ASSERT_EQ(matches.Add({day, 0}), kStatusOk);
    HWND list = OpenResultList(diary.instance, diary.mainWindow, matches);
    ASSERT_TRUE(list);
    ASSERT_EQ(Rows().size(), 3000u);
    // Added after the list is filled, so only what closing it sends is counted.
    ASSERT_TRUE(SetWindowSubclass(list, CountRowsGone, 9, 0));
    rowsNotifiedGone = 0;
    SendMessageW(list, WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(IsWindow(list));
    // Stays 0 because OnNotify answers LVN_DELETEALLITEMS with TRUE, which tells the list view to
    // leave out LVN_DELETEITEM for the single rows.
    EXPECT_EQ(rowsNotifiedGone, 0);
    EXPECT_EQ(GetFocus(), diary.focusedPane);
}

} // namespace
