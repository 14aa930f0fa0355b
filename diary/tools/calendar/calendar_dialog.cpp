#include "calendar_dialog.h"
#include "data_files.h"
#include "date_steps.h"
#include "day_file_index.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "changed_text.h"
#include "holidays.h"
#include "panes.h"
#include "settings.h"
#include "dialog_shape.h"
#include "tool_dialog.h"
#include "tools.h"
#include "week_texts.h"

#include "caption_ok.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

constexpr int kCellCount = 42;
constexpr int kNoPane = 8;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kFirstYear = 1993;
constexpr int kLastYear = 32767;
constexpr int kPreviewWidth = 150;
constexpr int kPreviewHeight = 100;

// Lives from WM_INITDIALOG to WM_DESTROY; one calendar at a time.
struct CalendarState {
    DayNumber selectedDay;
    DayNumber gridOrigin;  // the day cell 0 would show
    int tappedDayOfMonth;  // a tap on the cell showing this number confirms
    bool cellHoldsDay[kCellCount];
    COLORREF cellColor[kCellCount];
    HWND selectedCell;
    HWND preview;
    bool altTapped;  // the Alt release that follows belongs to the tap, not to the menu
    int paneAtOpening;
    SIZE fullSize;
    HFONT fonts[6];  // by DayClass
    HBRUSH background;
    ToolDialogEnd end;
};

CalendarState calendar;

HWND Cell(HWND dialog, int k)
{
    return GetDlgItem(dialog, IDC_CAL_FIRST_CELL + k);
}

int CellIndex(HWND dialog, HWND cell)
{
    int k = GetDlgCtrlID(cell) - IDC_CAL_FIRST_CELL;
    return cell && GetParent(cell) == dialog && k >= 0 && k < kCellCount ? k : -1;
}

COLORREF ClassColor(DayClass dayClass)
{
    switch (dayClass) {
    case kHolidayOrSunday:
    case kHolidayOrSundayWithEntry:
        return kRed;
    case kSaturday:
    case kSaturdayWithEntry:
        return kBlue;
    default:
        return kBlack;
    }
}

bool CreateCalendarFonts()
{
    static constexpr wchar_t kFace[] = L"ＭＳ ゴシック";
    // Heavy italic, heavy, normal; the same three underlined for days with entries.
    static constexpr struct {
        int weightClass, underline, italic;
    } kLooks[6] = {{2, 0, 1}, {2, 0, 0}, {0, 0, 0}, {2, 1, 1}, {2, 1, 0}, {0, 1, 0}};
    bool made = true;
    for (int i = 0; i < 6; ++i) {
        calendar.fonts[i] = CreateDiaryFont(1, kLooks[i].weightClass, kLooks[i].underline, kLooks[i].italic, kFace);
        made = made && calendar.fonts[i];
    }
    return made;
}

void SetBorder(HWND window, bool on)
{
    if (!window)
        return;
    LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, on ? style | WS_BORDER : style & ~static_cast<LONG_PTR>(WS_BORDER));
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The client area shrinks or grows with the border: its number is drawn again in its place.
    InvalidateRect(window, nullptr, TRUE);
}

void SelectCell(HWND dialog, int k)
{
    SetBorder(calendar.selectedCell, false);
    calendar.selectedCell = Cell(dialog, k);
    SetBorder(calendar.selectedCell, true);
    SetFocus(calendar.selectedCell);
}

void ClosePreview()
{
    if (calendar.preview)
        DestroyWindow(calendar.preview);
    calendar.preview = nullptr;
}

bool SetNumber(HWND window, const wchar_t *format, int value)
{
    wchar_t text[16];
    swprintf(text, std::size(text), format, value);
    return SetChangedText(window, text);
}

void ShowEditors(HWND dialog, bool show)
{
    static constexpr int kDisplays[] = {IDC_CAL_YEAR, IDC_CAL_MONTH};
    static constexpr int kEditors[] = {IDC_CAL_YEAR_EDIT, IDC_CAL_YEAR_SPIN, IDC_CAL_MONTH_EDIT, IDC_CAL_MONTH_SPIN};
    for (int id : kDisplays)
        ShowWindow(GetDlgItem(dialog, id), show ? SW_HIDE : SW_SHOW);
    for (int id : kEditors)
        ShowWindow(GetDlgItem(dialog, id), show ? SW_SHOW : SW_HIDE);
}

// Only the cells, labels and fonts that differ from the month shown before are set, so only
// they are drawn again.
void BuildMonth(HWND dialog, DayNumber day)
{
    std::fill(std::begin(calendar.cellHoldsDay), std::end(calendar.cellHoldsDay), false);
    DiaryDate date = DateFromDayNumber(day);
    calendar.tappedDayOfMonth = date.day;
    HWND sunday = GetDlgItem(dialog, IDC_CAL_SUNDAY);
    HWND saturday = GetDlgItem(dialog, IDC_CAL_SATURDAY);
    SetChangedFont(sunday, calendar.fonts[kSaturday]);
    SetChangedText(sunday, L"日");
    SetChangedFont(saturday, calendar.fonts[kSaturday]);
    SetChangedText(saturday, L"土");
    SetNumber(GetDlgItem(dialog, IDC_CAL_YEAR), L"%4d", date.year);
    SetNumber(GetDlgItem(dialog, IDC_CAL_MONTH), L"%2d", date.month);

    DayNumber first = DayNumberFromDate(DiaryDate{date.year, date.month, 1, 0, 0});
    int firstWeekday = WeekdayOf(date.year, date.month, 1);
    calendar.gridOrigin = first - firstWeekday;
    calendar.selectedDay = day;
    int length = DaysInMonth(date.year, date.month);
    bool hasEntry[31];
    DaysHaveEntries(first, length, hasEntry);  // one look at the folder for the whole month
    bool carry = false;
    for (int k = 0; k < kCellCount; ++k) {
        HWND cell = Cell(dialog, k);
        int j = k - firstWeekday + 1;
        if (j < 1 || j > length) {
            SetChangedText(cell, L"");
            continue;
        }
        DiaryDate shown{date.year, date.month, static_cast<uint16_t>(j), static_cast<uint16_t>(k % 7), 0};
        DayClass dayClass = ClassifyDay(shown, hasEntry[j - 1], &carry);
        COLORREF color = ClassColor(dayClass);
        bool recoloured = color != calendar.cellColor[k];
        calendar.cellColor[k] = color;
        calendar.cellHoldsDay[k] = true;
        bool refonted = SetChangedFont(cell, calendar.fonts[dayClass]);
        // A new number draws the cell again; a new look alone is redrawn here.
        if (!SetNumber(cell, L"%2d", j) && (recoloured || refonted))
            InvalidateRect(cell, nullptr, TRUE);
    }
    ShowEditors(dialog, false);
    SelectCell(dialog, firstWeekday + date.day - 1);

    DiaryDate today = DateFromDayNumber(diary.today);
    wchar_t caption[64];
    // Shorter than "カレンダ（今日は…）", which the caption's buttons would cover.
    swprintf(caption, std::size(caption), L"今日は%4d/%2d/%2d", today.year, today.month, today.day);
    SetChangedText(dialog, caption);
}

// Steps the month and shows it; the selection goes with the new day.
void RebuildAt(HWND dialog, DayNumber day)
{
    ClosePreview();
    BuildMonth(dialog, day);
}

// The number in an editor, held to its spinner's range; a text that is no number leaves the
// spinner's own position.
int EditorValue(HWND dialog, int editId, int spinId)
{
    HWND spin = GetDlgItem(dialog, spinId);
    int low = 0, high = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
    BOOL isNumber = FALSE;
    UINT typed = GetDlgItemInt(dialog, editId, &isNumber, FALSE);
    if (!isNumber)
        return static_cast<int>(SendMessageW(spin, UDM_GETPOS32, 0, 0));
    return static_cast<int>(std::clamp<UINT>(typed, low, high));
}

bool IsShown(HWND dialog, int id)
{
    return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE;
}

// The selected day with the year and month of the open editors; a day of month beyond the new
// month's length carries into the next month.
DayNumber EditedDay(HWND dialog)
{
    DiaryDate date = DateFromDayNumber(calendar.selectedDay);
    if (IsShown(dialog, IDC_CAL_YEAR_EDIT))
        date.year = static_cast<uint16_t>(EditorValue(dialog, IDC_CAL_YEAR_EDIT, IDC_CAL_YEAR_SPIN));
    if (IsShown(dialog, IDC_CAL_MONTH_EDIT))
        date.month = static_cast<uint16_t>(EditorValue(dialog, IDC_CAL_MONTH_EDIT, IDC_CAL_MONTH_SPIN));
    return DayNumberFromDate(date);
}

void OpenEditor(HWND dialog, int displayId, int editId, int spinId, int low, int high, int value)
{
    HWND spin = GetDlgItem(dialog, spinId);
    SendMessageW(spin, UDM_SETBASE, 10, 0);
    SendMessageW(spin, UDM_SETRANGE32, low, high);
    SendMessageW(spin, UDM_SETPOS32, 0, value);
    ShowWindow(GetDlgItem(dialog, displayId), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, editId), SW_SHOW);
    ShowWindow(spin, SW_SHOW);
    SetFocus(GetDlgItem(dialog, editId));
}

// The cell under a point of the dialog's client area, or -1: each cell's own rectangle, so
// that every pixel of a cell is that cell's whatever the rounding of the dialog's units.
int CellAt(HWND dialog, POINT point)
{
    return CellIndex(dialog, ChildWindowFromPointEx(dialog, point, CWP_SKIPINVISIBLE));
}

// The day of month a cell shows, or 0 for a blank cell.
int CellNumber(HWND dialog, int k)
{
    wchar_t text[3];
    if (k < 0 || GetWindowTextW(Cell(dialog, k), text, static_cast<int>(std::size(text))) == 0)
        return 0;
    return static_cast<int>(wcstol(text, nullptr, 10));
}

// Moves the selection to a tapped cell; a tap on the number tapped last confirms when asked.
bool TapCell(HWND dialog, POINT point, bool confirmOnSecondTap)
{
    int k = CellAt(dialog, point);
    int number = CellNumber(dialog, k);
    if (number == 0)
        return false;
    if (confirmOnSecondTap && number == calendar.tappedDayOfMonth)
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    calendar.tappedDayOfMonth = number;
    calendar.selectedDay = calendar.gridOrigin + k;
    SelectCell(dialog, k);
    return true;
}

// A read-only view of the selected day's entry beside the calendar, inside the main window
// where it fits.
void ShowPreview(HWND dialog)
{
    wchar_t path[kPathLength];
    if (!DiaryFilePath(calendar.selectedDay, kEntryFile, path, kPathLength) || !DayFileExists(path))
        return;
    RECT k, w;
    GetWindowRect(dialog, &k);
    GetWindowRect(diary.mainWindow, &w);
    int x = w.right - k.right > kPreviewWidth + 5 ? k.right + 2 : k.left - (kPreviewWidth + 5);
    int y = w.bottom - k.top > kPreviewHeight + 35 ? k.top + 30 : w.bottom - (kPreviewHeight + 5);
    calendar.preview = CreateWindowExW(0, L"EDIT", L"",
                                       WS_POPUP | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE |
                                           ES_READONLY | ES_AUTOVSCROLL,
                                       x, y, kPreviewWidth, kPreviewHeight, dialog, nullptr,
                                       diary.instance, nullptr);
    if (calendar.preview)
        LoadPaneFile(calendar.preview, path);
}

void OnTap(HWND dialog, POINT point)
{
    ClosePreview();
    if (GetKeyState(VK_MENU) < 0) {
        calendar.altTapped = true;
        TapCell(dialog, point, false);
        ShowPreview(dialog);
    } else {
        TapCell(dialog, point, true);
    }
}

void MoveSelection(HWND dialog, UINT move)
{
    ClosePreview();
    int k = CellIndex(dialog, calendar.selectedCell);
    if (k < 0)
        return;
    int weekday = DateFromDayNumber(calendar.selectedDay).weekday;
    int step = 0;
    switch (move) {
    case CAL_MSG_RIGHT: step = weekday == 6 ? 0 : 1; break;
    case CAL_MSG_LEFT:  step = weekday == 0 ? 0 : -1; break;
    case CAL_MSG_UP:    step = -7; break;
    case CAL_MSG_DOWN:  step = 7; break;
    }
    int to = k + step;
    if (step == 0 || to < 0 || to >= kCellCount || !calendar.cellHoldsDay[to])
        return;
    calendar.selectedDay += step;
    SelectCell(dialog, to);
}

BOOL OnInitDialog(HWND dialog)
{
    calendar = CalendarState{};
    int pane = PaneOfField(diary.focusedPane);
    calendar.paneAtOpening = pane < 0 ? kNoPane : pane;
    AddCaptionOkButton(dialog);
    // Beside the panes that had the focus: over the right column for a left-column pane.
    RECT client;
    GetClientRect(diary.mainWindow, &client);
    POINT place{calendar.paneAtOpening <= 3 ? (client.right - client.left) / 2 + 5 : client.left + 5,
                client.top + 8};
    ClientToScreen(diary.mainWindow, &place);
    RECT own;
    GetWindowRect(dialog, &own);
    calendar.fullSize = {own.right - own.left, own.bottom - own.top};
    // On a low screen it rises until its bottom edge is on the diary's window.
    RECT main;
    GetWindowRect(diary.mainWindow, &main);
    place.y = std::max(main.top, std::min(place.y, main.bottom - calendar.fullSize.cy));
    int divisor = (settings.calendarOptions & 1) ? 2 : 1;
    SetWindowPos(dialog, nullptr, place.x, place.y, calendar.fullSize.cx / divisor,
                 calendar.fullSize.cy / divisor, SWP_NOZORDER);
    CreateCalendarFonts();
    calendar.background = CreateSolidBrush(StaticBackgroundColor());
    PostMessageW(dialog, WM_COMMAND, CAL_CMD_BUILD, 0);
    return TRUE;
}

void OnBuild(HWND dialog)
{
    if (settings.calendarOptions & 1) {
        for (int step : {30, 40}) {
            SetWindowPos(dialog, nullptr, 0, 0, calendar.fullSize.cx * step / 40,
                         calendar.fullSize.cy * step / 40, SWP_NOMOVE | SWP_NOZORDER);
            RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        }
    }
    // The week before 1993 shows days that have no date; the calendar starts at the first.
    BuildMonth(dialog, std::max<DayNumber>(diary.currentDay, 1));
}

void OnConfirm(HWND dialog)
{
    bool edited = IsShown(dialog, IDC_CAL_YEAR_EDIT) || IsShown(dialog, IDC_CAL_MONTH_EDIT);
    if (edited)
        calendar.selectedDay = EditedDay(dialog);
    calendar.end.chosenDay = calendar.selectedDay;
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

bool OnCommand(HWND dialog, int command)
{
    switch (command) {
    case CAL_CMD_BUILD:       OnBuild(dialog); break;
    case IDOK:                OnConfirm(dialog); break;
    case IDCANCEL:            PostMessageW(dialog, WM_CLOSE, 0, 0); break;
    case IDC_CAL_PREVIOUS:    RebuildAt(dialog, PreviousMonth(calendar.selectedDay)); break;
    case IDC_CAL_NEXT:        RebuildAt(dialog, NextMonth(calendar.selectedDay)); break;
    case IDC_CAL_APPLY_YEAR:
    case IDC_CAL_APPLY_MONTH: RebuildAt(dialog, EditedDay(dialog)); break;
    }
    return true;
}

INT_PTR OnCtlColorStatic(HWND dialog, HDC dc, HWND control)
{
    int id = GetDlgCtrlID(control);
    int k = CellIndex(dialog, control);
    COLORREF color;
    if (id == IDC_CAL_SUNDAY)
        color = kRed;
    else if (id == IDC_CAL_SATURDAY)
        color = kBlue;
    else if (k >= 0)
        color = calendar.cellColor[k];
    else
        return FALSE;
    SetTextColor(dc, color);
    SetBkColor(dc, StaticBackgroundColor());
    return reinterpret_cast<INT_PTR>(calendar.background);
}

void OnDestroy()
{
    calendar.preview = nullptr;  // owned by the dialog, it goes with it
    for (HFONT &font : calendar.fonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
    if (calendar.background)
        DeleteObject(calendar.background);
    calendar.background = nullptr;
    calendar.end.closed = true;
}

constexpr DialogShape kCalendarShape{OnInitDialog, OnCommand, EndToolDialog};

// Alt pressed and released alone opens the system menu, which a tap in between does not
// prevent here: the release of an Alt+tap is kept from the system.
bool SwallowAltTapRelease(const MSG &message)
{
    bool alt = message.wParam == VK_MENU;
    bool firstPress = (message.lParam & (1 << 30)) == 0;
    if (alt && message.message == WM_SYSKEYDOWN && firstPress)
        calendar.altTapped = false;
    if (!alt || message.message != WM_SYSKEYUP || !calendar.altTapped)
        return false;
    calendar.altTapped = false;
    return true;
}

} // namespace

bool CalendarPreFilter(HWND dialog, MSG *message)
{
    if (SwallowAltTapRelease(*message))
        return true;
    if (message->hwnd != dialog && !IsChild(dialog, message->hwnd))
        return false;
    if (message->message == WM_LBUTTONUP) {
        HWND control = ControlUnderMouse(dialog, *message);
        DiaryDate date = DateFromDayNumber(calendar.selectedDay);
        if (control == GetDlgItem(dialog, IDC_CAL_YEAR)) {
            OpenEditor(dialog, IDC_CAL_YEAR, IDC_CAL_YEAR_EDIT, IDC_CAL_YEAR_SPIN, kFirstYear, kLastYear, date.year);
            return true;
        }
        if (control == GetDlgItem(dialog, IDC_CAL_MONTH)) {
            OpenEditor(dialog, IDC_CAL_MONTH, IDC_CAL_MONTH_EDIT, IDC_CAL_MONTH_SPIN, 1, 12, date.month);
            return true;
        }
        return false;
    }
    if (message->message != WM_KEYDOWN)
        return false;
    int focus = GetDlgCtrlID(GetFocus());
    if (focus == IDC_CAL_YEAR_EDIT || focus == IDC_CAL_MONTH_EDIT || focus == IDC_CAL_APPLY_YEAR ||
        focus == IDC_CAL_APPLY_MONTH)
        return false;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (message->wParam) {
    case VK_TAB:
        if ((focus == IDC_CAL_NEXT && !shift) || (focus == IDC_CAL_PREVIOUS && shift)) {
            SendMessageW(dialog, CAL_MSG_FOCUS_CELL, 0, 0);
            return true;
        }
        return false;
    case VK_LEFT:  SendMessageW(dialog, CAL_MSG_LEFT, 0, 0); return true;
    case VK_RIGHT: SendMessageW(dialog, CAL_MSG_RIGHT, 0, 0); return true;
    case VK_UP:    SendMessageW(dialog, CAL_MSG_UP, 0, 0); return true;
    case VK_DOWN:  SendMessageW(dialog, CAL_MSG_DOWN, 0, 0); return true;
    default:       return false;
    }
}

INT_PTR CALLBACK CalendarDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the dialog's class takes double clicks: a quick second tap
        OnTap(dialog, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
        return TRUE;
    case CAL_MSG_FOCUS_CELL:
        SetFocus(calendar.selectedCell);
        return TRUE;
    case CAL_MSG_RIGHT:
    case CAL_MSG_LEFT:
    case CAL_MSG_UP:
    case CAL_MSG_DOWN:
        MoveSelection(dialog, message);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(dialog, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    }
    return AnswerDialogMessage(kCalendarShape, dialog, message, wParam);
}

void OpenCalendar()
{
    RunToolDialog(IDD_CALENDAR, CalendarDialogProc, CalendarPreFilter, &calendar.end);
}

void CalendarCommand()
{
    OpenCalendar();
}
