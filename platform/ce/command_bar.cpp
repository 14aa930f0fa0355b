/*
 * Builds a bar from one strip window and common-control toolbars, and keeps its state in a
 * CommandBar record reached through the strip's user data. CommandBar_Create makes the strip and
 * the program's toolbar; the menu bar and the adornments are optional and come later, each
 * followed by a new layout. A click reaches StripProc as WM_COMMAND, and ForwardCommand sorts it
 * by identifier: open a pop-up, press an adornment, or pass it to the parent. The parent's window
 * procedure has to offer its messages to CommandBar_ParentMessage, and the message loop to
 * CommandBar_TranslateMessage, or resizing, repainting and Alt keys miss the bar.
 */
#include "command_bar.h"

#include <cwctype>

// The command bar is a strip window of our own holding three toolbars: the menu bar at the left,
// the program's buttons after it, and the adornments at the right. Toolbar messages sent to the
// strip go to the program's toolbar, so callers use TB_ADDBUTTONS as usual.

namespace {

constexpr wchar_t kClassName[] = L"VemoCommandBar";
// A menu title's button has this value plus the pop-up's index, so the third title is 0xE002. The
// program's own commands must stay clear of these and of the two adornment identifiers, or
// ForwardCommand takes them for the bar's.
constexpr int kMenuButtonFirst = 0xE000;
constexpr int kHelpButton = 0xE100;
constexpr int kOkButton = 0xE101;
// Lies above the WM_USER range that StripProc hands to the toolbar, so it reaches the strip's own
// switch.
constexpr UINT kOpenMenuMessage = WM_APP + 1;  // wParam = pop-up index

// One record for each strip, allocated in CommandBar_Create and freed when the strip gets
// WM_NCDESTROY. menuBar and adornments stay null until they are added.
struct CommandBar {
    HWND strip = nullptr;
    HWND parent = nullptr;
    HWND menuBar = nullptr;
    HWND toolbar = nullptr;
    HWND adornments = nullptr;
    // Owned by the bar and attached to no window, so DestroyBar has to free it.
    HMENU menu = nullptr;
    int menuCount = 0;
    bool paintOwed = false;  // while the parent's drawing is off
};

// Null for messages that arrive while the strip is still being created, and again after
// WM_NCDESTROY; callers test for it.
CommandBar *BarOf(HWND strip)
{
    return reinterpret_cast<CommandBar *>(GetWindowLongPtrW(strip, GWLP_USERDATA));
}

// Text buttons (menu bar, adornments) have no images; the program's buttons have 16 x 16 ones.
HWND CreateToolbar(HWND strip, int id, bool textButtons)
{
    // Created without a size: the CCS_ styles stop the toolbar from placing itself, and
    // LayoutStrip does it instead.
    HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                   WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST |
                                       CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                   0, 0, 0, 0, strip, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   nullptr, nullptr);
    if (!toolbar)
        return nullptr;
    // Has to come before any button is added, since it tells the control which TBBUTTON layout the
    // caller uses.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    int imageSize = textButtons ? 0 : 16;
    SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(imageSize, imageSize));
    // Narrow buttons, so that the whole bar fits a handheld's 480-pixel screen.
    SendMessageW(toolbar, TB_SETPADDING, 0, MAKELPARAM(textButtons ? 4 : 6, 6));
    return toolbar;
}

// Adds one button showing only its text (a menu title or an adornment).
bool AddTextButton(HWND toolbar, int id, const wchar_t *text)
{
    TBBUTTON button{};
    button.iBitmap = I_IMAGENONE;
    button.idCommand = id;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
    button.iString = reinterpret_cast<INT_PTR>(text);
    return SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button)) != FALSE;
}

// Gives 0 for a toolbar not added yet, so LayoutStrip can subtract the widths without asking which
// parts exist.
int ToolbarWidth(HWND toolbar)
{
    SIZE size{};
    if (!toolbar || !SendMessageW(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size)))
        return 0;
    return size.cx;
}

int ToolbarHeight(HWND toolbar)
{
    DWORD buttonSize = static_cast<DWORD>(SendMessageW(toolbar, TB_GETBUTTONSIZE, 0, 0));
    // The high word is the button height. The 4 leaves room for the 2-pixel gap above the
    // toolbars: buttons 22 high give a strip of 26 and toolbars of 24.
    return HIWORD(buttonSize) + 4;
}

// The program's toolbar takes what the other two leave: in a client area 480 wide, with a menu bar
// of 120 and adornments of 40, it starts at 120 and is 320 wide. Runs again after a part is added
// and at each WM_SIZE passed on by the parent.
void LayoutStrip(CommandBar *bar)
{
    RECT parentArea;
    if (!GetClientRect(bar->parent, &parentArea))
        return;
    int width = parentArea.right - parentArea.left;
    int height = ToolbarHeight(bar->toolbar);
    MoveWindow(bar->strip, 0, 0, width, height, TRUE);
    int menuWidth = ToolbarWidth(bar->menuBar);
    int adornmentWidth = ToolbarWidth(bar->adornments);
    if (bar->menuBar)
        MoveWindow(bar->menuBar, 0, 2, menuWidth, height - 2, TRUE);
    MoveWindow(bar->toolbar, menuWidth, 2, width - menuWidth - adornmentWidth, height - 2, TRUE);
    if (bar->adornments)
        MoveWindow(bar->adornments, width - adornmentWidth, 2, adornmentWidth, height - 2, TRUE);
}

// Left and Right inside an open pop-up move to the neighbouring one, as in a menu bar.
int menuStep = 0;

LRESULT CALLBACK MenuKeyHook(int code, WPARAM wParam, LPARAM lParam)
{
    auto *message = reinterpret_cast<MSG *>(lParam);
    if (code == MSGF_MENU && message->message == WM_KEYDOWN &&
        (message->wParam == VK_LEFT || message->wParam == VK_RIGHT)) {
        // The step is left for TrackMenu, which returns it once EndMenu has closed the pop-up;
        // returning TRUE keeps the key from the menu itself.
        menuStep = message->wParam == VK_LEFT ? -1 : 1;
        EndMenu();
        return TRUE;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Shows one pop-up under its button; returns the step (-1, +1) to the next one, or 0.
int TrackMenu(CommandBar *bar, int index)
{
    HMENU popup = GetSubMenu(bar->menu, index);
    RECT button;
    if (!popup || !SendMessageW(bar->menuBar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button)))
        return 0;
    // TrackPopupMenu wants screen coordinates; the rectangle is converted as its two corner
    // points.
    MapWindowPoints(bar->menuBar, nullptr, reinterpret_cast<POINT *>(&button), 2);
    int command = kMenuButtonFirst + index;
    // Cleared first, or a step left from an earlier pop-up would open another one after this one
    // closes.
    menuStep = 0;
    HHOOK keys = SetWindowsHookExW(WH_MSGFILTER, MenuKeyHook, nullptr, GetCurrentThreadId());
    SendMessageW(bar->menuBar, TB_PRESSBUTTON, command, TRUE);
    // Returns only when the pop-up has closed. The chosen command goes straight to the parent as
    // WM_COMMAND and does not pass through ForwardCommand.
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, button.left,
                   button.bottom, 0, bar->parent, nullptr);
    SendMessageW(bar->menuBar, TB_PRESSBUTTON, command, FALSE);
    if (keys)
        UnhookWindowsHookEx(keys);
    return menuStep;
}

void OpenMenu(CommandBar *bar, int index)
{
    // The index may come from a posted message. The test also rejects an empty menu, which would
    // make the remainder below divide by zero.
    if (!bar->menu || index < 0 || index >= bar->menuCount)
        return;
    // Adding menuCount keeps the remainder from going negative: of 4 pop-ups, Left from 0 gives (0
    // - 1 + 4) % 4 = 3, and Right from 3 gives 8 % 4 = 0.
    for (int step = TrackMenu(bar, index); step != 0; step = TrackMenu(bar, index))
        index = (index + step + bar->menuCount) % bar->menuCount;
}

// The pop-up whose title has this mnemonic ("&F"), or -1.
int MenuOfMnemonic(CommandBar *bar, wchar_t key)
{
    for (int i = 0; i < bar->menuCount; ++i) {
        wchar_t title[64];
        if (GetMenuStringW(bar->menu, i, title, ARRAYSIZE(title), MF_BYPOSITION) <= 0)
            continue;
        const wchar_t *amp = wcschr(title, L'&');
        // A title ending in "&" has no mnemonic. Case is ignored, and of two titles with the same
        // letter the first wins.
        if (amp && amp[1] && std::towupper(amp[1]) == std::towupper(key))
            return i;
    }
    return -1;
}

void PressAdornment(CommandBar *bar, int button)
{
    HWND owner = bar->parent;
    if (button == kHelpButton) {
        HELPINFO help{};
        help.cbSize = sizeof(help);
        help.iContextType = HELPINFO_WINDOW;
        help.hItemHandle = owner;
        GetCursorPos(&help.MousePos);
        SendMessageW(owner, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        return;
    }
    wchar_t className[16];
    // "#32770" is the system's window class for dialogs. A dialog gets IDOK, as from its own OK
    // button; another window is asked to close.
    bool isDialog = GetClassNameW(owner, className, ARRAYSIZE(className)) &&
                    lstrcmpW(className, L"#32770") == 0;
    // Posted: closing destroys this bar, which is still inside the toolbar's button handling.
    if (isDialog)
        PostMessageW(owner, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    else
        PostMessageW(owner, WM_CLOSE, 0, 0);
}

// With 3 menus, 0xE000 to 0xE002 open pop-ups. The parent gets the whole wParam, but the strip's
// handle as the sender in place of the inner toolbar's.
void ForwardCommand(CommandBar *bar, WPARAM wParam)
{
    int id = LOWORD(wParam);
    if (id >= kMenuButtonFirst && id < kMenuButtonFirst + bar->menuCount)
        OpenMenu(bar, id - kMenuButtonFirst);
    else if (id == kHelpButton || id == kOkButton)
        PressAdornment(bar, id);
    else
        SendMessageW(bar->parent, WM_COMMAND, wParam,
                     reinterpret_cast<LPARAM>(bar->strip));
}

void DestroyBar(CommandBar *bar)
{
    if (bar->menu)
        DestroyMenu(bar->menu);
    delete bar;
}

LRESULT CALLBACK StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam)
{
    CommandBar *bar = BarOf(strip);
    // Toolbar messages are numbered from WM_USER; catching them here is what lets callers treat
    // the strip as a toolbar.
    if (message >= WM_USER && message < WM_USER + 0x100 && bar && bar->toolbar)
        return SendMessageW(bar->toolbar, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND:
        if (bar)
            ForwardCommand(bar, wParam);
        return 0;
    case kOpenMenuMessage:
        if (bar)
            OpenMenu(bar, static_cast<int>(wParam));
        return 0;
    // The last message a window gets; its child toolbars are gone by now, so nothing uses the
    // record any more.
    case WM_NCDESTROY:
        if (bar)
            DestroyBar(bar);
        SetWindowLongPtrW(strip, GWLP_USERDATA, 0);
        break;
    }
    return DefWindowProcW(strip, message, wParam, lParam);
}

bool NeedsPaint(HWND window)
{
    // With no rectangle and no erase this only asks, leaving the update region as it was.
    return window && GetUpdateRect(window, nullptr, FALSE);
}

// Each toolbar has an update region of its own, so asking the strip alone would miss them.
bool BarNeedsPaint(const CommandBar *bar)
{
    return NeedsPaint(bar->strip) || NeedsPaint(bar->menuBar) || NeedsPaint(bar->toolbar) ||
           NeedsPaint(bar->adornments);
}

// The parent's background is never painted over the bar, whether or not the parent clips its
// children: otherwise a repaint of the parent alone leaves the bar blank.
void ExcludeBarFromErase(HDC dc, const CommandBar *bar)
{
    RECT area;
    if (GetWindowRect(bar->strip, &area)) {
        MapWindowPoints(nullptr, bar->parent, reinterpret_cast<POINT *>(&area), 2);
        ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    }
}

// Turning drawing off validates the window with all its children (Wine does), and a caller
// that turns it back on redraws only what it changed: the bar keeps the paint it was owed, such
// as its first one when the window's first content is drawn held.
LRESULT SetParentRedraw(WPARAM redraw, LPARAM lParam, CommandBar *bar)
{
    // Asked before DefWindowProcW, which may discard the update regions. A debt already noted
    // survives a second switch-off.
    if (!redraw)
        bar->paintOwed = bar->paintOwed || BarNeedsPaint(bar);
    LRESULT result = DefWindowProcW(bar->parent, WM_SETREDRAW, redraw, lParam);
    if (redraw && bar->paintOwed) {
        bar->paintOwed = false;
        // Only marks the bar for painting; the WM_PAINT messages follow in the usual way.
        RedrawWindow(bar->strip, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    return result;
}

bool RegisterStripClass(HINSTANCE instance)
{
    WNDCLASSW existing;
    // A second bar in the same program finds the class registered already, and registering it
    // again would fail.
    if (GetClassInfoW(instance, kClassName, &existing))
        return true;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StripProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    return RegisterClassW(&windowClass) != 0;
}

} // namespace

HWND CommandBar_Create(HINSTANCE instance, HWND parent, int id)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
    if (!InitCommonControlsEx(&controls) || !RegisterStripClass(instance))
        return nullptr;
    HWND strip = CreateWindowExW(0, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                                 0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 instance, nullptr);
    if (!strip)
        return nullptr;
    auto *bar = new CommandBar;
    bar->strip = strip;
    bar->parent = parent;
    // From here on StripProc can find the record; messages before this get the default handling.
    SetWindowLongPtrW(strip, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bar));
    bar->toolbar = CreateToolbar(strip, kCommandBarButtons, false);
    if (!bar->toolbar) {
        // Also frees the record, through WM_NCDESTROY, so it must not be deleted here as well.
        DestroyWindow(strip);
        return nullptr;
    }
    LayoutStrip(bar);
    return strip;
}

int CommandBar_AddBitmap(HWND commandBar, HINSTANCE instance, int bitmapId, int imageCount,
                         int imageWidth, int imageHeight)
{
    CommandBar *bar = BarOf(commandBar);
    if (!bar)
        return -1;
    // The image size has to be set before the images are added. The result is the index of the
    // first new image, or -1 on failure.
    SendMessageW(bar->toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(imageWidth, imageHeight));
    TBADDBITMAP bitmap{instance, static_cast<UINT_PTR>(bitmapId)};
    return static_cast<int>(SendMessageW(bar->toolbar, TB_ADDBITMAP, imageCount,
                                         reinterpret_cast<LPARAM>(&bitmap)));
}

BOOL CommandBar_InsertMenubar(HWND commandBar, HINSTANCE instance, WORD menuId, WORD)
{
    CommandBar *bar = BarOf(commandBar);
    if (!bar || bar->menu)
        return FALSE;
    bar->menuBar = CreateToolbar(commandBar, kCommandBarMenu, true);
    HMENU menu = bar->menuBar ? LoadMenuW(instance, MAKEINTRESOURCEW(menuId)) : nullptr;
    if (!menu)
        return FALSE;
    int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t title[64];
        // An item without text still gets a button, so that button and pop-up indexes stay equal.
        if (GetMenuStringW(menu, i, title, ARRAYSIZE(title), MF_BYPOSITION) <= 0)
            title[0] = L'\0';
        if (!AddTextButton(bar->menuBar, kMenuButtonFirst + i, title)) {
            DestroyMenu(menu);
            return FALSE;
        }
    }
    // Stored only once every button is in; until then a failure destroys the menu here, and
    // DestroyBar does not see it.
    bar->menu = menu;
    bar->menuCount = count;
    LayoutStrip(bar);
    return TRUE;
}

BOOL CommandBar_AddAdornments(HWND commandBar, DWORD flags, DWORD)
{
    CommandBar *bar = BarOf(commandBar);
    if (!bar || bar->adornments)
        return FALSE;
    bar->adornments = CreateToolbar(commandBar, kCommandBarAdornments, true);
    if (!bar->adornments)
        return FALSE;
    const struct {
        DWORD flag;
        int id;
        const wchar_t *text;
    } kAdornments[] = {{CMDBAR_HELP, kHelpButton, L"?"}, {CMDBAR_OK, kOkButton, L"OK"}};
    for (const auto &adornment : kAdornments) {
        if ((flags & adornment.flag) && !AddTextButton(bar->adornments, adornment.id, adornment.text))
            return FALSE;
    }
    LayoutStrip(bar);
    return TRUE;
}

// True only for WM_SETREDRAW, which is then fully handled and has its answer in *result. After
// false the parent goes on with its own handling, even where the bar has already acted on the
// message.
bool CommandBar_ParentMessage(HWND commandBar, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT *result)
{
    if (message != WM_SIZE && message != WM_ERASEBKGND && message != WM_SETREDRAW)
        return false;
    CommandBar *bar = commandBar ? BarOf(commandBar) : nullptr;
    if (!bar)
        return false;
    switch (message) {
    case WM_SIZE:
        LayoutStrip(bar);
        return false;
    case WM_ERASEBKGND:
        ExcludeBarFromErase(reinterpret_cast<HDC>(wParam), bar);
        return false;
    default:
        *result = SetParentRedraw(wParam, lParam, bar);
        return true;
    }
}

bool CommandBar_TranslateMessage(HWND commandBar, const MSG *message)
{
    if (message->message != WM_SYSCHAR || !message->hwnd || !commandBar)
        return false;
    CommandBar *bar = BarOf(commandBar);
    // Only keys typed in the bar's own top-level window count, so a dialog open over it keeps its
    // mnemonics.
    if (!bar || GetAncestor(message->hwnd, GA_ROOT) != bar->parent)
        return false;
    int index = MenuOfMnemonic(bar, static_cast<wchar_t>(message->wParam));
    if (index < 0)
        return false;
    // Posted, so that the pop-up's modal loop starts from StripProc and not inside the caller's
    // handling of this key.
    PostMessageW(bar->strip, kOpenMenuMessage, index, 0);
    return true;
}

int CommandBar_Height(HWND commandBar)
{
    RECT area;
    if (!commandBar || !GetWindowRect(commandBar, &area))
        return 0;
    return area.bottom - area.top;
}

// The handle is lent: it stays the bar's, and is null until a menu bar has been inserted.
HMENU CommandBar_GetMenu(HWND commandBar, WORD)
{
    CommandBar *bar = BarOf(commandBar);
    return bar ? bar->menu : nullptr;
}
