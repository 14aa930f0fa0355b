#include "month_view.h"
#include "data_files.h"
#include "date_steps.h"
#include "day_file_index.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "changed_text.h"
#include "panes.h"
#include "tool_dialog.h"
#include "tools.h"
#include "week_texts.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

// Six rows of seven. A 31-day month starting on a Saturday needs 6 + 31 = 37 cells, which is more
// than five rows hold.
constexpr int kCellCount = 42;
constexpr int kLabelWidth = 13;
constexpr int kHeaderBand = 29;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The order matters: these values index the button texts and offsets in CreateChildren.
enum Button { kBack, kNext, kOk, kCancel, kButtonCount };

// Lives from WM_INITDIALOG to WM_DESTROY; one view at a time. The children are made once and
// reused for every month.
struct MonthViewState {
    DayNumber viewDay;
    // Also the record of what is on screen: PutMonth compares with it to find the cells to change,
    // and a box is visible exactly when its value is not 0.
    int cellDay[kCellCount];  // day of month in each cell, 0 outside the month
    // Stays set while the focus is on a button, so OK and the way back to the grid still know the
    // day.
    HWND selectedBox;
    HWND headers[7];
    HWND labels[kCellCount];
    HWND boxes[kCellCount];
    HWND title;
    HWND buttons[kButtonCount];
    HFONT dayFont;
    HFONT sundayFont;
    HFONT saturdayFont;
    HFONT headerFont;
    HBRUSH background;
    ToolDialogEnd end;
};

MonthViewState view;

HWND MakeChild(HWND parent, const wchar_t *className, DWORD style, const wchar_t *text, int x, int y,
               int width, int height, HFONT font)
{
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | style, x, y, width, height, parent,
                                 nullptr, diary.instance, nullptr);
    if (child && font)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void CreateFonts()
{
    static constexpr wchar_t kFace[] = L"ＭＳ ゴシック";
    view.dayFont = CreateDiaryFont(3, 0, 0, 0, kFace);
    view.sundayFont = CreateDiaryFont(1, 2, 0, 1, kFace);
    view.saturdayFont = CreateDiaryFont(1, 2, 0, 0, kFace);
    view.headerFont = CreateDiaryFont(1, 0, 0, 0, kFace);
}

void CreateChildren(HWND window)
{
    RECT client, frame, main;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    GetClientRect(diary.mainWindow, &main);
    int cellW = (client.right - client.left - 91) / 7;
    int cellH = (frame.bottom - frame.top - 34) / 6;
    int pitch = cellW + kLabelWidth;
    static constexpr const wchar_t *kHeaders[7] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
    for (int i = 0; i < 7; ++i) {
        HFONT font = i == 0 ? view.sundayFont : i == 6 ? view.saturdayFont : view.headerFont;
        view.headers[i] = MakeChild(window, L"STATIC", WS_VISIBLE | SS_CENTER, kHeaders[i],
                                    cellW / 2 + i * pitch, 15, 14, 14, font);
    }
    for (int i = 0; i < kCellCount; ++i) {
        int x = (i % 7) * pitch;
        int y = kHeaderBand + (i / 7) * (cellH + 1);
        view.labels[i] = MakeChild(window, L"STATIC", WS_VISIBLE | SS_CENTER, L"", x, y + 2,
                                   kLabelWidth, kLabelWidth, view.dayFont);
        // The plain border is put on after creation, as the mark's own: an edit made with one
        // draws it inside itself, and an unmarked box would then show two.
        view.boxes[i] = MakeChild(window, L"EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                                  ES_WANTRETURN, L"", x + kLabelWidth, y, cellW, cellH, view.dayFont);
        UnmarkPane(view.boxes[i]);
    }
    // The title and the buttons keep the view's own font: a window made at run time would
    // otherwise get the system font, too large for them here.
    HFONT own = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    view.title = MakeChild(window, L"STATIC", WS_VISIBLE | WS_BORDER | SS_CENTER, L"", cellW, 0, 200, 14, own);
    static constexpr const wchar_t *kButtonTexts[kButtonCount] = {L"BACK", L"NEXT", L"OK", L"CANCEL"};
    static constexpr int kButtonOffsets[kButtonCount] = {250, 195, 140, 85};
    for (int b = 0; b < kButtonCount; ++b) {
        view.buttons[b] = MakeChild(window, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER,
                                    kButtonTexts[b], main.right - kButtonOffsets[b], 0, 50, 14, own);
    }
}

int BoxIndex(HWND window)
{
    for (int i = 0; i < kCellCount; ++i) {
        // The null test keeps "no window" from matching a slot whose window was not made.
        if (window && view.boxes[i] == window)
            return i;
    }
    return -1;
}

int ButtonOf(HWND window)
{
    for (int b = 0; b < kButtonCount; ++b) {
        if (window && view.buttons[b] == window)
            return b;
    }
    return -1;
}

DayNumber FirstOfMonth()
{
    // For 3 April 2002, day 3380, this gives 3380 - 3 + 1 = 3378, which is 1 April.
    return view.viewDay - DateFromDayNumber(view.viewDay).day + 1;
}

void SelectBox(int i)
{
    // The old box has to lose its mark before selectedBox is overwritten, as nothing else
    // remembers it.
    UnmarkPane(view.selectedBox);
    view.selectedBox = view.boxes[i];
    MarkPane(view.selectedBox);
    // MoveDay and TabDay start from the focused box, so focus and selection are moved together.
    SetFocus(view.selectedBox);
}

void SetTitle()
{
    DiaryDate date = DateFromDayNumber(view.viewDay);
    wchar_t title[64];
    swprintf(title, std::size(title), L"%4d年%2d月のスケジュール", date.year, date.month);
    SetChangedText(view.title, title);
}

// A box gets the entry of a day that has one; false when there is none to show (a file that
// cannot be read), the box then left as it was.
bool PutEntry(HWND box, DayNumber day)
{
    wchar_t path[kPathLength];
    return DiaryFilePath(day, kEntryFile, path, kPathLength) && LoadPaneFile(box, path) == kStatusOk;
}

// The month's boxes and labels, changing only what differs from the month shown before, so
// that each changed window is drawn once and no other: a box that gets an entry is not emptied
// first, a label or a box's showing that stays is left alone.
void PutMonth()
{
    DiaryDate date = DateFromDayNumber(view.viewDay);
    DayNumber first = FirstOfMonth();
    int firstWeekday = WeekdayOf(date.year, date.month, 1);
    int length = DaysInMonth(date.year, date.month);
    bool hasEntry[31];
    DaysHaveEntries(first, length, hasEntry);
    for (int i = 0; i < kCellCount; ++i) {
        int j = i - firstWeekday + 1;
        int day = j >= 1 && j <= length ? j : 0;
        if (day != view.cellDay[i]) {
            wchar_t number[4] = L"";
            if (day != 0)
                swprintf(number, std::size(number), L"%2d", day);
            SetWindowTextW(view.labels[i], number);
            if ((day == 0) != (view.cellDay[i] == 0))
                ShowWindow(view.boxes[i], day != 0 ? SW_SHOWNA : SW_HIDE);
            view.cellDay[i] = day;
        }
        bool filled = day != 0 && hasEntry[day - 1] && PutEntry(view.boxes[i], first + day - 1);
        if (!filled && GetWindowTextLengthW(view.boxes[i]) != 0)
            SetWindowTextW(view.boxes[i], L"");
    }
}

void FillMonth()
{
    PutMonth();
    DiaryDate date = DateFromDayNumber(view.viewDay);
    // For 3 April 2002: 1 + 3 - 1 = cell 3, the Wednesday of the first row.
    SelectBox(WeekdayOf(date.year, date.month, 1) + date.day - 1);
}

void Refill(DayNumber day)
{
    // Set first, since both the grid and the title are worked out from viewDay.
    view.viewDay = day;
    FillMonth();
    SetTitle();
}

// A day move from the focused box: within the month the selection moves, across its edge the
// month is shown again around the new day. The diary has no day before 1 January 1993.
void MoveDay(int step)
{
    int i = BoxIndex(GetFocus());
    int to = i + step;
    if (i < 0 || view.viewDay + step < 1)
        return;
    // The range is tested before cellDay is read. From 3 April 2002 in cell 3, a week up gives
    // cell -4 and shows March around the 27th; from 30 April in cell 30, a day on meets the empty
    // cell 31 and shows May.
    if (to < 0 || to >= kCellCount || view.cellDay[to] == 0) {
        Refill(view.viewDay + step);
        return;
    }
    view.viewDay += step;
    SelectBox(to);
}

// Tab from the month's last day (Shift+Tab from its 1st) leaves the grid for "OK".
void TabDay(int step)
{
    int i = BoxIndex(GetFocus());
    if (i < 0)
        return;
    int to = i + step;
    if (to < 0 || to >= kCellCount || view.cellDay[to] == 0) {
        // Only the mark goes; selectedBox is kept for OnConfirm and for Tab from NEXT.
        UnmarkPane(view.selectedBox);
        SetFocus(view.buttons[kOk]);
        return;
    }
    // The target cell holds a day of this month, so MoveDay only moves the selection here.
    MoveDay(step);
}

void OnInitDialog(HWND window)
{
    // Clears what an earlier opening left, the chosen day included.
    view = MonthViewState{};
    // Day numbers below 1 have no date in the diary, so they are raised to its first day.
    view.viewDay = std::max<DayNumber>(diary.currentDay, 1);
    RECT main;
    GetClientRect(diary.mainWindow, &main);
    POINT origin{0, 0};
    // A client-area corner has to be turned into screen coordinates before it can place the
    // dialog.
    ClientToScreen(diary.mainWindow, &origin);
    SetWindowPos(window, nullptr, origin.x, origin.y, main.right - main.left, main.bottom - main.top,
                 SWP_NOZORDER);
    // Fonts come before the children, which are given them as they are made, and Refill last, as
    // it writes into those children.
    CreateFonts();
    view.background = CreateSolidBrush(StaticBackgroundColor());
    CreateChildren(window);
    Refill(view.viewDay);
}

void OnConfirm(HWND window)
{
    int i = BoxIndex(view.selectedBox);
    // When no day is selected, chosenDay keeps the value from OnInitDialog's reset.
    if (i >= 0 && view.cellDay[i] != 0)
        view.end.chosenDay = FirstOfMonth() + view.cellDay[i] - 1;
    // Posted, so the current message is finished before the view is taken down.
    PostMessageW(window, WM_CLOSE, 0, 0);
}

INT_PTR OnCtlColorStatic(HDC dc, HWND control)
{
    // Colours only the Sunday and Saturday headers; FALSE leaves the other controls to the default
    // drawing.
    if (control != view.headers[0] && control != view.headers[6])
        return FALSE;
    SetTextColor(dc, control == view.headers[0] ? kRed : kBlue);
    SetBkColor(dc, StaticBackgroundColor());
    // The brush is returned, not given away: the view owns it and deletes it in OnDestroy. It has
    // the same colour as the text background, so no edge shows around the letters.
    return reinterpret_cast<INT_PTR>(view.background);
}

void OnDestroy()
{
    for (HFONT font : {view.dayFont, view.sundayFont, view.saturdayFont, view.headerFont}) {
        if (font)
            DeleteObject(font);
    }
    if (view.background)
        DeleteObject(view.background);
    view.dayFont = view.sundayFont = view.saturdayFont = view.headerFont = nullptr;
    view.background = nullptr;
    view.end.closed = true;
}

// What a tap or Enter on each button sends to the view.
void PressButton(HWND window, int button)
{
    ReleaseCapture();  // the button saw the press; its release is taken here
    switch (button) {
    case kBack:   SendMessageW(window, MONTH_MSG_PREV_MONTH, 0, 0); break;
    case kNext:   SendMessageW(window, MONTH_MSG_NEXT_MONTH, 0, 0); break;
    case kOk:     SendMessageW(window, WM_COMMAND, IDOK, 0); break;
    case kCancel: SendMessageW(window, WM_COMMAND, IDCANCEL, 0); break;
    }
}

// The Tab ring goes from OK to CANCEL, BACK, NEXT and then back to the grid, where the mark that
// TabDay removed is put on again. Shift makes no difference here.
void TabFromButton(int button)
{
    switch (button) {
    case kBack:
        SetFocus(view.buttons[kNext]);
        break;
    case kNext:
        MarkPane(view.selectedBox);
        SetFocus(view.selectedBox);
        break;
    case kOk:
        SetFocus(view.buttons[kCancel]);
        break;
    case kCancel:
        SetFocus(view.buttons[kBack]);
        break;
    }
}

void TapBox(HWND window, int i)
{
    if (view.cellDay[i] == 0)
        return;
    // A second tap on the selected day counts as OK.
    if (view.boxes[i] == view.selectedBox) {
        SendMessageW(window, WM_COMMAND, IDOK, 0);
        return;
    }
    UnmarkPane(view.selectedBox);
    view.selectedBox = view.boxes[i];
    MarkPane(view.selectedBox);
    // Keeps viewDay in step with the selection, as SelectBox's callers do. The focus is not set
    // here, because an edit box takes it itself when pressed.
    view.viewDay = FirstOfMonth() + view.cellDay[i] - 1;
}

bool OnKeyDown(HWND window, HWND focus, WPARAM key)
{
    int button = ButtonOf(focus);
    if (button >= 0) {
        if (key == VK_RETURN)
            PressButton(window, button);
        else if (key == VK_TAB)
            TabFromButton(button);
        // Keys other than Enter and Tab go on to the button.
        return key == VK_RETURN || key == VK_TAB;
    }
    if (BoxIndex(focus) < 0)
        return false;
    if (key == VK_TAB) {
        // A negative value from GetKeyState means the key is down.
        bool shift = GetKeyState(VK_SHIFT) < 0;
        SendMessageW(window, shift ? MONTH_MSG_BACK_TAB : MONTH_MSG_TAB, 0, 0);
        return true;
    }
    // Without Ctrl the arrows belong to the edit box, for moving within its text; with Ctrl they
    // move from day to day.
    if (GetKeyState(VK_CONTROL) >= 0)
        return false;
    switch (key) {
    case VK_LEFT:  SendMessageW(window, MONTH_MSG_LEFT, 0, 0); return true;
    case VK_RIGHT: SendMessageW(window, MONTH_MSG_RIGHT, 0, 0); return true;
    case VK_UP:    SendMessageW(window, MONTH_MSG_UP, 0, 0); return true;
    case VK_DOWN:  SendMessageW(window, MONTH_MSG_DOWN, 0, 0); return true;
    default:       return false;
    }
}

} // namespace

bool MonthViewPreFilter(HWND window, MSG *message)
{
    // IsChild is false for the window itself, so both tests are needed.
    if (message->hwnd != window && !IsChild(window, message->hwnd))
        return false;
    if (message->message == WM_LBUTTONUP) {
        HWND control = ControlUnderMouse(window, *message);
        int button = ButtonOf(control);
        if (button >= 0) {
            PressButton(window, button);
            // The release is swallowed: the button has been acted on already and must not make a
            // click of its own as well.
            return true;
        }
        int box = BoxIndex(control);
        if (box >= 0)
            TapBox(window, box);
        // After a tap on a day the release still goes to the edit box, which saw the press.
        return false;
    }
    if (message->message == WM_KEYDOWN)
        return OnKeyDown(window, GetFocus(), message->wParam);
    return false;
}

INT_PTR CALLBACK MonthViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(window);
        return FALSE;  // the selected day box has the focus
    case MONTH_MSG_REFILL:
    case MONTH_MSG_REFILL_TOO:
        // Same day, read again: picks up entries that have changed since the month was filled.
        Refill(view.viewDay);
        return TRUE;
    case MONTH_MSG_NEXT_MONTH:
        Refill(NextMonth(view.viewDay));
        return TRUE;
    case MONTH_MSG_PREV_MONTH:
        Refill(PreviousMonth(view.viewDay));
        return TRUE;
    case MONTH_MSG_RIGHT:    MoveDay(1); return TRUE;
    case MONTH_MSG_LEFT:     MoveDay(-1); return TRUE;
    case MONTH_MSG_UP:       MoveDay(-7); return TRUE;
    case MONTH_MSG_DOWN:     MoveDay(7); return TRUE;
    case MONTH_MSG_TAB:      TabDay(1); return TRUE;
    case MONTH_MSG_BACK_TAB: TabDay(-1); return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
            OnConfirm(window);
        else if (LOWORD(wParam) == IDCANCEL)
            PostMessageW(window, WM_CLOSE, 0, 0);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_LBUTTONDOWN:
        return TRUE;
    case WM_CLOSE:
        EndToolDialog(window);
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    }
    return FALSE;
}

void OpenMonthView()
{
    // view is static, so the address of its end part stays valid after the window is gone.
    RunToolDialog(IDD_MONTH_VIEW, MonthViewProc, MonthViewPreFilter, &view.end);
}

void MonthViewCommand()
{
    OpenMonthView();
}
