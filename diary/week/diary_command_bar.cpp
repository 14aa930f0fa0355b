/*
 * Builds the command bar in a fixed order: the bar, its button images, the menu bar, the buttons,
 * then the adornments. The images go in first because each button refers to its image by position.
 * The first step that fails ends the work with false, and the handle stays in diary.commandBar,
 * where the main window's destroy handler finds and destroys it.
 */
#include "diary_command_bar.h"
#include "diary_state.h"
#include "resource.h"

#include "command_bar.h"

#include <iterator>

namespace {

// Help and OK, with the bit the program has always passed beside them.
constexpr DWORD kAdornments = 11;

// The order sets the image numbers used for the buttons below: each bitmap adds one 16 by 16
// image, so IDB_TODAY, fourth here, is image 3.
constexpr int kButtonImages[] = {IDB_CALENDAR,  IDB_PREVIOUS_MONTH, IDB_PREVIOUS_WEEK,
                                 IDB_TODAY,     IDB_NEXT_WEEK,      IDB_NEXT_MONTH};

TBBUTTON Separator()
{
    TBBUTTON button{};
    button.fsStyle = TBSTYLE_SEP;
    return button;
}

TBBUTTON CommandButton(int image, int command)
{
    TBBUTTON button{};
    button.iBitmap = image;
    button.idCommand = command;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
    return button;
}

} // namespace

bool CreateDiaryCommandBar(HWND window)
{
    diary.commandBar = CommandBar_Create(diary.instance, window, IDC_COMMAND_BAR);
    if (!diary.commandBar)
        return false;
    for (int bitmap : kButtonImages) {
        if (CommandBar_AddBitmap(diary.commandBar, diary.instance, bitmap, 1, 16, 16) < 0)
            return false;
    }
    // Position 0 puts the menu bar ahead of the buttons, which are appended after it.
    if (!CommandBar_InsertMenubar(diary.commandBar, diary.instance, IDR_MAIN_MENU, 0))
        return false;
    TBBUTTON buttons[] = {Separator(),
                          CommandButton(0, IDM_CALENDAR),
                          CommandButton(1, IDM_PREVIOUS_MONTH),
                          CommandButton(2, IDM_PREVIOUS_WEEK),
                          CommandButton(3, IDM_TODAY),
                          CommandButton(4, IDM_NEXT_WEEK),
                          CommandButton(5, IDM_NEXT_MONTH),
                          Separator()};
    if (!SendMessageW(diary.commandBar, TB_ADDBUTTONS, std::size(buttons),
                      reinterpret_cast<LPARAM>(buttons)))
        return false;
    return CommandBar_AddAdornments(diary.commandBar, kAdornments, 0) != FALSE;
}
