/*
 * Checks the state of the diary right after it starts: the week and focus, pane layout, labels,
 * stored texts, command bar, menu and accelerators, and the starts that must be refused. A test
 * that needs another clock, folder or file prepares it before the window opens, because the start
 * reads them. OpenDiary brings the diary up with its week shown; tests of a refused start, or of a
 * window still without a week, call OpenMainWindow directly. Results are read from the shared
 * diary, panes and settings, from window messages and from the files on disk.
 */
#include "diary_window_fixture.h"
#include "settings.h"

#include "command_bar.h"

#include <vector>

namespace {

using StartupTest = DiaryWindowTest;

// Day numbers count single days, so + 2 is Wednesday 3 April (3380) and + 7 the next Monday
// (3385). Written as a literal, it also pins where the numbering starts.
constexpr DayNumber kMonday1April2002 = 3378;

TEST_F(StartupTest, ShowsTodaysWeekWithTheFocusOnToday)
{
    ASSERT_TRUE(OpenDiary());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(diary.weekStart, kMonday1April2002);
    EXPECT_EQ(diary.today, kMonday1April2002 + 2);
    EXPECT_EQ(diary.currentDay, kMonday1April2002 + 2);
    EXPECT_EQ(FocusedPane(), 2);
    EXPECT_EQ(GetFocus(), panes[2].textEdit);
    EXPECT_EQ(Title(), L"4/3/02");
    EXPECT_EQ(diary.helpCommandLine, std::wstring(kDataFolder) + L"\\vemo.htp");

    // The settings record was created with its defaults.
    std::string record = FileContent(DataPath(L"DailiData.Sys"));
    // The stored record is exactly as long as DiarySettings, so a field added to the struct
    // changes the size of the file.
    ASSERT_EQ(record.size(), sizeof(DiarySettings));
    EXPECT_EQ(settings.fontSize, 12);

    // Only today's day label has a border; the focused field has the sunken edge.
    for (int i = 0; i < kPaneCount; ++i) {
        // Comparing with i == 2 checks both sides at once: pane 2 must have the style and the
        // other panes must not.
        EXPECT_EQ((GetWindowLongW(panes[i].dayLabel, GWL_STYLE) & WS_BORDER) != 0, i == 2) << i;
        EXPECT_EQ((GetWindowLongW(panes[i].textEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0, i == 2) << i;
        EXPECT_TRUE(IsWindowVisible(panes[i].textEdit)) << i;
    }
}

// A save ended mid-write leaves its temporary file; the next start removes it when it is older
// than the start and no program holds it, and touches nothing else.
TEST_F(StartupTest, RemovesTheLeftoversOfSavesEndedMidWrite)
{
    const SYSTEMTIME before = MakeLocalTime(2002, 4, 2, 23, 0, 0);
    // Both folders are searched, and the part after ~vm may be shorter than four digits.
    const std::wstring left[] = {DataPath(L"~vm1A2B.tmp"), DataPath(L"DailyData\\~vm3C.tmp")};
    // Each of these fails one condition: the first is held open, the second has another prefix,
    // the third has five digits, and the last is a day's text. All get the same old time, so age
    // is not what keeps them.
    const std::wstring kept[] = {DataPath(L"DailyData\\~vm4D.tmp"), DataPath(L"DailyData\\~tv5E.tmp"),
                                 DataPath(L"DailyData\\~vm12345.tmp"), DataPath(L"DailyData\\20020403.dat")};
    for (const std::wstring &path : left) {
        ASSERT_TRUE(WriteFileBytes(path, "half a save"));
        ASSERT_TRUE(SetLastWriteTime(path, before));
    }
    for (const std::wstring &path : kept) {
        ASSERT_TRUE(WriteFileBytes(path, "kept"));
        ASSERT_TRUE(SetLastWriteTime(path, before));
    }
    // The name and age of this file would have it removed, so the hold must last until OpenDiary
    // has returned.
    FileHeldElsewhere held(kept[0]);
    ASSERT_TRUE(held.Held());

    ASSERT_TRUE(OpenDiary());
    for (const std::wstring &path : left)
        EXPECT_EQ(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
    for (const std::wstring &path : kept)
        EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES) << path;
}

// Works the layout out again from the client area and compares each field with it. With a client
// width of 480, w is 479 / 2 = 239; pane 5 is in the right column, second row (5 % 4 = 1), so its
// field starts at 239 + 28 = 267 and is 211 wide.
void ExpectPaneGeometry(HWND window)
{
    RECT client;
    ASSERT_TRUE(GetClientRect(window, &client));
    int top = CommandBar_Height(diary.commandBar);
    // The sums below use the same height, so they would agree even with a bar of no height; this
    // line rules that out.
    EXPECT_GT(top, 16);
    int w = (client.right - 1) / 2, h = (client.bottom - top - 1) / 4;
    for (int i = 0; i < kPaneCount; ++i) {
        RECT field;
        ASSERT_TRUE(GetWindowRect(panes[i].textEdit, &field));
        // GetWindowRect gives screen coordinates; the rectangle is converted as two points, its
        // top left and bottom right corners.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&field), 2);
        int x = i <= 3 ? 0 : w, y = top + (i % 4) * h;
        EXPECT_EQ(field.left, x + 28) << i;
        EXPECT_EQ(field.top, y + 1) << i;
        EXPECT_EQ(field.right - field.left, w - 28) << i;
        EXPECT_EQ(field.bottom - field.top, h - 1) << i;
    }
}

TEST_F(StartupTest, LaysThePanesOutInTwoColumnsBelowTheCommandBar)
{
    ASSERT_TRUE(OpenDiary());
    ExpectPaneGeometry(window);
    // A handheld's half-VGA screen.
    ASSERT_TRUE(MoveWindow(window, 0, 0, 480, 240, TRUE));
    Pump();
    ExpectPaneGeometry(window);
    EXPECT_EQ(GetFocus(), diary.focusedPane);
}

TEST_F(StartupTest, FillsTheLabelsOfAWeekAcrossTwoMonths)
{
    SetClock(2002, 4, 29, 9, 0);
    ASSERT_TRUE(OpenDiary());
    // The month stands only on the first pane and where a new month begins, here on Wednesday 1
    // May.
    const wchar_t *months[] = {L" 4", L"    ", L" 5", L"    ", L"    ", L"    ", L"    ", L"    "};
    // One-digit days are padded with a space. The last pane, the memo, repeats Sunday's 5.
    const wchar_t *days[] = {L"29", L"30", L" 1", L" 2", L" 3", L" 4", L" 5", L" 5"};
    const wchar_t *weekdays[] = {L"(月)", L"(火)", L"(水)", L"(木)", L"(金)", L"(土)", L"(日)", L" 週 "};
    for (int i = 0; i < kPaneCount; ++i) {
        EXPECT_EQ(LabelText(panes[i].monthLabel), months[i]) << i;
        EXPECT_EQ(LabelText(panes[i].dayLabel), days[i]) << i;
        EXPECT_EQ(LabelText(panes[i].weekdayLabel), weekdays[i]) << i;
    }
}

TEST_F(StartupTest, ShowsTheStoredTextsOfTheWeek)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(L"12:30 会議\r\n")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 1, L".dtw"), ToShiftJis(L"紙を買う")));
    ASSERT_TRUE(OpenDiary());
    EXPECT_EQ(WindowText(panes[2].textEdit), L"12:30 会議\r\n");
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"紙を買う");
    // Thursday has no file, which must simply give an empty pane.
    EXPECT_EQ(WindowText(panes[3].textEdit), L"");
}

TEST_F(StartupTest, AFolderThatCannotBeMadeStopsTheStartWithItsMessage)
{
    PointInstallLocationAt(L"\\tests\\diaryshell\\missing\\data");
    EXPECT_EQ(OpenMainWindow(GetModuleHandleW(nullptr)), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"異常が発生しました。処理を中断します。");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONERROR));
    // Finds a window that was created before the start gave up and was then left behind.
    EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
}

TEST_F(StartupTest, ASettingsRecordThatCannotBeReadIsNeverOverwritten)
{
    // The record has the right size but a content unlike the defaults, so writing defaults over it
    // would show in the comparison at the end.
    std::string stored(sizeof(DiarySettings), '\x5a');
    ASSERT_TRUE(WriteFileBytes(DataPath(L"DailiData.Sys"), stored));
    {
        // The inner block releases the file before FileContent reads it back.
        FileHeldElsewhere held(DataPath(L"DailiData.Sys"));
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(OpenMainWindow(GetModuleHandleW(nullptr)), nullptr);
    }
    EXPECT_EQ(boxes.OnlyText(), L"ファイルをオープンする事ができません。");
    EXPECT_EQ(FileContent(DataPath(L"DailiData.Sys")), stored);
}

TEST_F(StartupTest, ClosingBeforeTheFirstWeekWritesOnlyTheSettings)
{
    window = OpenMainWindow(GetModuleHandleW(nullptr));
    ASSERT_TRUE(window);
    // Zero means that no week has been shown yet, so closing has no day to save the panes under.
    EXPECT_EQ(diary.weekStart, 0);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FileContent(DataPath(L"DailiData.Sys")).size(), sizeof(DiarySettings));
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(DataPath(L"DailyData\\*.*").c_str(), &found);
    int files = 0;
    // A failed search counts as no files. The entries . and .. are directories and are not counted
    // either.
    if (search != INVALID_HANDLE_VALUE) {
        do
            files += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
        while (FindNextFileW(search, &found));
        FindClose(search);
    }
    EXPECT_EQ(files, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StartupTest, CommandBarHoldsTheMenuBarAndTheWeekButtonsInOrder)
{
    ASSERT_TRUE(OpenDiary());
    const wchar_t *menus[] = {L"ﾌｧｲﾙ(&F)", L"編集(&E)", L"日付(&Y)", L"設定(&S)", L"ﾍﾙﾌﾟ(&H)"};
    // A 0 stands for a separator; there is one at each end of the buttons.
    const int commands[] = {0, IDM_CALENDAR, IDM_PREVIOUS_MONTH, IDM_PREVIOUS_WEEK, IDM_TODAY,
                            IDM_NEXT_WEEK, IDM_NEXT_MONTH, 0};
    HWND menuBar = GetDlgItem(diary.commandBar, kCommandBarMenu);
    ASSERT_EQ(SendMessageW(menuBar, TB_BUTTONCOUNT, 0, 0), 5);
    for (int i = 0; i < 5; ++i) {
        TBBUTTON button{};
        ASSERT_TRUE(SendMessageW(menuBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        wchar_t text[64] = L"";
        // This message takes the button's command id and not its position, so the button is
        // fetched first. It is given no buffer length, so the text must fit in 64 characters.
        SendMessageW(menuBar, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, menus[i]);
    }
    // The bar's own toolbar messages reach the week buttons.
    ASSERT_EQ(SendMessageW(diary.commandBar, TB_BUTTONCOUNT, 0, 0), 8);
    for (int i = 0; i < 8; ++i) {
        TBBUTTON button{};
        ASSERT_TRUE(SendMessageW(diary.commandBar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button)));
        EXPECT_EQ(button.idCommand, commands[i]) << i;
        EXPECT_EQ((button.fsStyle & TBSTYLE_SEP) != 0, commands[i] == 0) << i;
        if (commands[i]) {
            // The separator at position 0 has no image, so the button at position 1 uses image 0
            // and the one at position 6 uses image 5.
            EXPECT_EQ(button.iBitmap, i - 1);
            EXPECT_TRUE(button.fsState & TBSTATE_ENABLED);
        }
    }
    // Help and OK at the right end.
    EXPECT_EQ(SendMessageW(GetDlgItem(diary.commandBar, kCommandBarAdornments), TB_BUTTONCOUNT, 0, 0), 2);
}

TEST_F(StartupTest, CommandBarButtonsSendTheirCommands)
{
    ASSERT_TRUE(OpenDiary());
    HWND toolbar = GetDlgItem(diary.commandBar, kCommandBarButtons);
    ASSERT_TRUE(toolbar);
    // This only sets the button's state and sends no command, so the WM_COMMAND has to be sent by
    // hand.
    SendMessageW(toolbar, TB_PRESSBUTTON, IDM_NEXT_WEEK, 0);
    // What a tap on the button sends to the bar.
    SendMessageW(diary.commandBar, WM_COMMAND, MAKEWPARAM(IDM_NEXT_WEEK, BN_CLICKED),
                 reinterpret_cast<LPARAM>(toolbar));
    Pump();
    EXPECT_EQ(diary.weekStart, kMonday1April2002 + 7);
}

struct MenuItem {
    const wchar_t *text;  // null for a separator
    int id;
};

// Reads a popup's items by position. The returned texts point into a static buffer that the next
// call overwrites, so a result must be used before ItemsOf is called again. There is room for 64
// items of up to 63 characters.
std::vector<MenuItem> ItemsOf(HMENU popup)
{
    std::vector<MenuItem> items;
    static wchar_t texts[64][64];
    for (int i = 0; i < GetMenuItemCount(popup); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
        info.dwTypeData = texts[i];
        // GetMenuItemInfoW replaces cch with the length of the text, so it has to be set again for
        // each item.
        info.cch = 64;
        GetMenuItemInfoW(popup, i, TRUE, &info);
        items.push_back({(info.fType & MFT_SEPARATOR) ? nullptr : texts[i], static_cast<int>(info.wID)});
    }
    return items;
}

TEST_F(StartupTest, MenuHasItsItemsTextsHintsAndSeparators)
{
    ASSERT_TRUE(OpenDiary());
    // The part after \t is the shortcut shown at the right. The trailing spaces after Ctrl+V and
    // Shift+Del belong to the texts and are compared too.
    const std::vector<std::vector<MenuItem>> expected = {
        {{L"一週間ﾌｧｲﾙ出力(&F)", 40005}, {L"URL連動(&U)\tCtrl+U", 40046}, {L"予定一括入力(&R)", 40007},
         {nullptr, 0}, {L"検索(&K)\tCtrl+K", 40050}, {nullptr, 0}, {L"ｶﾚﾝﾀﾞ表示(&C)\tCtrl+M", 40008},
         {nullptr, 0}, {L"一ヶ月表示(&M)", 40056}, {nullptr, 0}, {L"終了(&X)", 40009}},
        {{L"元に戻す(&U)\tCtrl+Z", 40010}, {nullptr, 0}, {L"切り取り(&T)\tCtrl+X", 40012},
         {L"ｺﾋﾟｰ(&C)\tCtrl+C", 40013}, {L"貼り付け(&P)\tCtrl+V ", 40014},
         {L"削除(&D)\tShift+Del  ", 40015}, {L"全て選択(&A)", 40016}, {nullptr, 0},
         {L"全角->半角変換(&B)\tCtrl+W", 40017}},
        {{L"次の年(&N)", 40018}, {L"前の年(&P)", 40019}, {nullptr, 0}, {L"次の月(&A)", 40043},
         {L"前の月(&L)", 40044}, {nullptr, 0}, {L"次の週(&F)\tCtrl+F", 40020},
         {L"前の週(&B)\tCtrl+B", 40021}, {nullptr, 0}, {L"今日へ(&T)\tCtrl+T", 40022}},
        {{L"ｱﾗｰﾑｾｯﾄ(&A)\tCtrl+A", 40029}, {L"一定時間ｱﾗｰﾑ", 40041}, {L"ｱﾗｰﾑ起動", 40049}, {nullptr, 0},
         {L"詳細設定", 40042}, {L"フォント", 40036}, {nullptr, 0}, {L"「鍵」の設定", 40038}},
        {{L"目次(&C)", 40048}, {L"ﾊﾞｰｼﾞｮﾝ情報(&A)", 40040}}};
    HMENU menu = CommandBar_GetMenu(diary.commandBar, 0);
    ASSERT_TRUE(menu);
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    for (int p = 0; p < 5; ++p) {
        std::vector<MenuItem> items = ItemsOf(GetSubMenu(menu, p));
        // The sizes must agree before the loop, which uses the same index in both lists.
        ASSERT_EQ(items.size(), expected[p].size()) << p;
        for (size_t i = 0; i < items.size(); ++i) {
            // For a separator only the missing text is compared; its id of 0 in the table is a
            // filler.
            if (!expected[p][i].text) {
                EXPECT_EQ(items[i].text, nullptr) << p << "/" << i;
                continue;
            }
            ASSERT_NE(items[i].text, nullptr) << p << "/" << i;
            EXPECT_STREQ(items[i].text, expected[p][i].text);
            EXPECT_EQ(items[i].id, expected[p][i].id);
        }
    }
}

TEST_F(StartupTest, AcceleratorsAreTheCtrlLetterKeys)
{
    ASSERT_TRUE(OpenDiary());
    ACCEL table[16];
    // The table has room for more than the eight entries expected, so an added accelerator shows
    // up in the count and is not cut off.
    int count = CopyAcceleratorTableW(diary.accelerators, table, 16);
    const struct {
        char key;
        int id;
    } expected[] = {{'U', 40046}, {'K', 40050}, {'M', 40008}, {'W', 40017},
                    {'F', 40020}, {'B', 40021}, {'T', 40022}, {'A', 40029}};
    ASSERT_EQ(count, 8);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(table[i].key, expected[i].key);
        EXPECT_EQ(table[i].cmd, expected[i].id);
        // The mask leaves out flags that do not affect the key combination. What remains must be a
        // virtual key with Ctrl, and neither Shift nor Alt.
        EXPECT_EQ(table[i].fVirt & (FVIRTKEY | FCONTROL | FSHIFT | FALT), FVIRTKEY | FCONTROL);
    }
}

} // namespace
