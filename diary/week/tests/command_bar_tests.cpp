/*
 * Drives the diary's command bar through window messages and simulated keys: menus opened with
 * Alt, the bar's width, the OK button and the help button. An open menu runs its own message loop
 * inside the test's thread, so the menu tests start a timer beforehand whose procedure ends the
 * menu from within that loop. A subclass procedure records each pop-up in a global list, which the
 * timer procedures and the tests read. The help tests look for their window by class and caption
 * among the top-level windows.
 */
#include "diary_window_fixture.h"
#include "settings.h"

#include "caption_ok.h"
#include "command_bar.h"

#include <commctrl.h>

#include <vector>

namespace {

// Looks up the button's command identifier in the toolbar and sends the click to the command bar,
// as the toolbar would notify its parent. A failed ASSERT leaves only this helper; the calling
// test goes on.
void PressAdornment(int index)
{
    HWND adornments = GetDlgItem(diary.commandBar, kCommandBarAdornments);
    TBBUTTON button{};
    ASSERT_TRUE(SendMessageW(adornments, TB_GETBUTTON, index, reinterpret_cast<LPARAM>(&button)));
    SendMessageW(diary.commandBar, WM_COMMAND, MAKEWPARAM(button.idCommand, BN_CLICKED),
                 reinterpret_cast<LPARAM>(adornments));
}

std::vector<HMENU> openedPopups;

LRESULT CALLBACK RecordPopups(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // The message comes before the pop-up is shown, with its menu handle in wParam, so the list
    // keeps the order of opening.
    if (message == WM_INITMENUPOPUP)
        openedPopups.push_back(reinterpret_cast<HMENU>(wParam));
    return DefSubclassProc(window, message, wParam, lParam);
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer belongs to no window, so it is killed by the identifier passed in; otherwise it
    // would fire again every period.
    KillTimer(nullptr, timer);
    EndMenu();
}

// Right in the first pop-up, then closes the second (or gives up after a while).
int menuTicks;

void CALLBACK StepRightThenClose(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Ticks come every 200 ms, so the 21st, after about 4.2 seconds, ends a menu that never
    // reached a second pop-up.
    if (++menuTicks > 20) {
        KillTimer(nullptr, timer);
        EndMenu();
    } else if (openedPopups.size() == 1) {
        // Until a second pop-up is recorded, each further tick presses Right again.
        keybd_event(VK_RIGHT, 0, 0, 0);
        keybd_event(VK_RIGHT, 0, KEYEVENTF_KEYUP, 0);
    } else if (openedPopups.size() >= 2) {
        KillTimer(nullptr, timer);
        EndMenu();
    }
}

class CommandBarTest : public DiaryWindowTest {
protected:
    // Alt with a menu's letter, as typed in the focused pane; the timer procedure closes what
    // opens. The pop-ups opened, in order.
    std::vector<HMENU> PopupsOpenedWithAlt(wchar_t letter, TIMERPROC closeMenus)
    {
        openedPopups.clear();
        EXPECT_TRUE(SetWindowSubclass(window, RecordPopups, 7, 0));
        // Must run before the key is pumped: once the menu is open, only this timer closes it.
        SetTimer(nullptr, 0, 200, closeMenus);
        // Bit 29 of lParam says that Alt is held down.
        PostMessageW(GetFocus(), WM_SYSCHAR, letter, 1 << 29);
        Pump();
        RemoveWindowSubclass(window, RecordPopups, 7);
        return openedPopups;
    }
};

TEST_F(CommandBarTest, AltWithAMenusLetterOpensThatMenu)
{
    ASSERT_TRUE(OpenDiary());
    std::vector<HMENU> opened = PopupsOpenedWithAlt(L'y', CloseMenu);
    HMENU menu = CommandBar_GetMenu(diary.commandBar, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], GetSubMenu(menu, 2));
    // The letter never reaches the text field.
    EXPECT_EQ(WindowText(panes[2].textEdit), L"");
}

TEST_F(CommandBarTest, RightArrowInAnOpenMenuMovesToTheNextMenu)
{
    ASSERT_TRUE(OpenDiary());
    // The count outlasts a test; a leftover above 19 would end the menu at the first tick.
    menuTicks = 0;
    std::vector<HMENU> opened = PopupsOpenedWithAlt(L'h', StepRightThenClose);
    HMENU menu = CommandBar_GetMenu(diary.commandBar, 0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], GetSubMenu(menu, 4));
    // Right from submenu 4 is expected to wrap round to submenu 0.
    EXPECT_EQ(opened[1], GetSubMenu(menu, 0));
}

TEST_F(CommandBarTest, FollowsTheWidthOfTheWindow)
{
    ASSERT_TRUE(OpenDiary());
    RECT frame;
    GetWindowRect(window, &frame);
    SetWindowPos(window, nullptr, 0, 0, (frame.right - frame.left) * 3 / 4, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    RECT client, bar;
    GetClientRect(window, &client);
    GetClientRect(diary.commandBar, &bar);
    // Client rectangles start at 0, so equal right edges mean equal widths.
    EXPECT_EQ(bar.right, client.right);
}

TEST_F(CommandBarTest, OkClosesTheDiaryLikeExit)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(1, L"火曜");
    PressAdornment(1);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    // Pane 1 is Tuesday, 2 April 2002; its file shows that OK saved the text before the window
    // went.
    EXPECT_EQ(FileContent(DayFile(2002, 4, 2, L".dat")), ToShiftJis(L"火曜"));
}

// The help viewer's own windows, found by caption.
HWND WaitForWindowTitled(const wchar_t *className, const wchar_t *titleStart)
{
    struct Search {
        const wchar_t *className, *titleStart;
        HWND found;
    } search{className, titleStart, nullptr};
    // Tries up to 200 times, 50 ms apart, about 10 seconds, then gives null. No messages are
    // dispatched meanwhile, so the awaited window must not depend on this thread.
    for (int attempt = 0; attempt < 200 && !search.found; ++attempt) {
        EnumWindows(
            [](HWND candidate, LPARAM param) -> BOOL {
                auto *s = reinterpret_cast<Search *>(param);
                wchar_t name[64], title[256];
                GetClassNameW(candidate, name, 64);
                GetWindowTextW(candidate, title, 256);
                if (IsWindowVisible(candidate) && lstrcmpW(name, s->className) == 0 &&
                    wcsncmp(title, s->titleStart, wcslen(s->titleStart)) == 0) {
                    s->found = candidate;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        if (!search.found)
            Sleep(50);
    }
    return search.found;
}

TEST_F(CommandBarTest, HelpButtonShowsTheHelpFileInTheViewer)
{
    ASSERT_TRUE(WriteFileBytes(DataPath(L"vemo.htp"),
                               "<html><body><h1>\xe7\x9b\xae\xe6\xac\xa1</h1><p>Week &amp; memo</p></body></html>"));
    ASSERT_TRUE(OpenDiary());
    PressAdornment(0);
    EXPECT_EQ(GetFocus(), diary.focusedPane);
    HWND viewer = WaitForWindowTitled(L"VemoHelpViewer", L"ヘルプ - ");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(WindowText(viewer), L"ヘルプ - " + std::wstring(kDataFolder) + L"\\vemo.htp");
    HWND page = FindWindowExW(viewer, nullptr, L"RichEdit20W", nullptr);
    wchar_t text[64] = L"";
    // WM_GETTEXT is sent directly because GetWindowTextW cannot fetch a control's text from
    // another process.
    SendMessageW(page, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"目次\r\nWeek & memo");
    PostMessageW(viewer, WM_CLOSE, 0, 0);
}

TEST_F(CommandBarTest, HelpWithoutAHelpFileSaysSoInTheViewer)
{
    ASSERT_TRUE(OpenDiary());
    SendMessageW(window, WM_HELP, 0, 0);
    HWND box = WaitForWindowTitled(L"#32770", L"ヘルプ");
    ASSERT_TRUE(box);
    EXPECT_NE(DialogStaticTexts(box).find(std::wstring(kDataFolder) + L"\\vemo.htp"), std::wstring::npos);
    PressDialogButton(box, IDOK);
    EXPECT_TRUE(IsWindow(window));
}

} // namespace
