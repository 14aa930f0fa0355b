/*
 * Checks the dialog in which a pane's text is edited, from the menu command to the saved day file.
 * IDM_ALARM_REQUEST opens it for the focused pane, OK copies the text back and marks the pane as
 * modified, and the next change of week writes it out. The DialogStep must be set up before the
 * command is sent, as the command runs the dialog to its end. CopyPaneText is also tested alone on
 * two bare edit controls.
 */
#include "pane_test_fixture.h"
#include "dialog_driver.h"
#include "diary_fonts.h"
#include "pane_edit_dialog.h"

#include "caption_ok.h"

#include <string>

namespace {

using PaneEditTest = PaneTest;

TEST_F(PaneEditTest, EditorShowsThePaneAndOkPutsTheEditBackToBeSaved)
{
    // The file must exist before the diary opens, since that is when the pane gets its text. Panes
    // run from Monday, so Wednesday 3 April is pane 2.
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(L"12:30 会議\r\n")));
    ASSERT_TRUE(OpenDiary());
    DialogStep edit(L"2002/ 4/ 3", [](HWND dialog) {
        HWND text = GetDlgItem(dialog, IDC_PANE_EDIT_TEXT);
        EXPECT_EQ(WindowText(text), L"12:30 会議\r\n");
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(text, WM_GETFONT, 0, 0)), paneFont);
        EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        EXPECT_EQ(GetFocus(), text);
        // Starting from 1 shows that the control really reported 0 for both ends.
        DWORD start = 1, end = 1;
        SendMessageW(text, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, 0u);
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_PANE_EDIT_ALARM)), L"アラームセット");
        SetWindowTextW(text, L"12:30 会議\r\n15:00 来客");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_ALARM_REQUEST);
    ASSERT_TRUE(edit.Ran());
    EXPECT_EQ(WindowText(panes[2].textEdit), L"12:30 会議\r\n15:00 来客");
    // An edit control clears this flag when its text is set from code, so it has to be set after
    // the copy. Without it the change would not count as one to be saved.
    EXPECT_TRUE(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(GetFocus(), panes[2].textEdit);
    // Leaving the week is what saves the pane; until then the edit is only in the window.
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), ToShiftJis(L"12:30 会議\r\n15:00 来客"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(PaneEditTest, CancelLeavesThePaneAsItWas)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(2, L"そのまま");
    // Cleared so that a flag found after the cancel could only come from the dialog.
    SendMessageW(panes[2].textEdit, EM_SETMODIFY, FALSE, 0);
    DialogStep edit(L"2002/ 4/ 3", [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_PANE_EDIT_TEXT, L"捨てる");
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_ALARM_REQUEST);
    ASSERT_TRUE(edit.Ran());
    EXPECT_EQ(WindowText(panes[2].textEdit), L"そのまま");
    EXPECT_FALSE(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0));
}

TEST_F(PaneEditTest, CaptionIsThePanesDateOrTheMemosMonthAndWeek)
{
    ASSERT_TRUE(OpenDiary());
    // The week shown runs from Monday 1 April to Sunday 7 April, panes 0 to 6. The memo pane
    // belongs to no single day and is named by month and week.
    struct Case {
        int pane;
        const wchar_t *caption;
    } cases[] = {{0, L"2002/ 4/ 1"}, {6, L"2002/ 4/ 7"}, {kMemoPane, L" 4月  1週"}};
    for (const Case &c : cases) {
        FocusPane(c.pane);
        TypeInto(c.pane, L"");
        DialogStep edit(c.caption, [](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_PANE_EDIT_TEXT)), L"");
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        Command(IDM_ALARM_REQUEST);
        EXPECT_TRUE(edit.Ran()) << c.pane;
        // OK marks the pane as modified even when the text, here empty, was not changed.
        EXPECT_TRUE(SendMessageW(panes[c.pane].textEdit, EM_GETMODIFY, 0, 0));
    }
}

TEST(CopyPaneText, CopiesTheWholeTextOfAnyLengthAndPutsTheCaretAtTheStart)
{
    HWND source = CreateWindowExW(0, L"EDIT", L"", ES_MULTILINE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND target = CreateWindowExW(0, L"EDIT", L"old", ES_MULTILINE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(source && target);
    for (size_t length : {0u, 1u, 1024u, 1025u, 5000u}) {
        std::wstring text(length, L'字');
        SetWindowTextW(source, text.c_str());
        // Moves the caret off the start, so that the previous round's position cannot pass for
        // this one's. Length 0 comes first, which also shows that "old" is replaced by an empty
        // text.
        SendMessageW(target, EM_SETSEL, 2, 3);
        EXPECT_EQ(CopyPaneText(source, target), kStatusOk);
        EXPECT_EQ(WindowText(target), text) << length;
        DWORD start = 9, end = 9;
        SendMessageW(target, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        if (length > 0) {
            EXPECT_EQ(start + end, 0u) << length;
        }
    }
    DestroyWindow(source);
    DestroyWindow(target);
}

} // namespace
