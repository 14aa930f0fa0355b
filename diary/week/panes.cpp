#include "panes.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "messages.h"
#include "week_settings.h"

#include "command_bar.h"

#include <cwchar>
#include <initializer_list>
#include <iterator>

WeekPane panes[kPaneCount];

namespace {

constexpr const wchar_t *kWeekdayNames[kPaneCount] = {L"(月)", L"(火)", L"(水)", L"(木)",
                                                      L"(金)", L"(土)", L"(日)", L" 週 "};
constexpr wchar_t kBlankLabel[] = L"    ";
constexpr wchar_t kColorsNotTextText[] =
    L"この週の設定ファイルは文字として読めない内容のため、日の色の変更を保存できません。"
    L"ファイルはそのまま残します。";
constexpr wchar_t kColorsUnreadText[] =
    L"この週の設定ファイルを読み込めなかったため、日の色の変更を保存できません。";

// Whether the main window had parts waiting to be drawn when its drawing was held.
bool drawingWasPending = false;

struct PaneGeometry {
    int left, top, columnWidth, rowHeight;
};

// Splits the area below the command bar into two columns and four rows, holding back one pixel
// each way. A client area 240 wide and 268 high with a 26-pixel bar gives columns of 239 / 2 = 119
// and rows of 241 / 4 = 60; the remainders stay unused at the right and bottom.
bool GetPaneGeometry(PaneGeometry *geometry)
{
    RECT client;
    if (!diary.mainWindow || !GetClientRect(diary.mainWindow, &client))
        return false;
    int top = CommandBar_Height(diary.commandBar);
    geometry->left = client.left;
    geometry->top = top;
    geometry->columnWidth = (client.right - client.left - 1) / 2;
    geometry->rowHeight = (client.bottom - top - 1) / 4;
    return true;
}

POINT PaneOrigin(const PaneGeometry &g, int pane)
{
    // Panes 0 to 3 run down the left column and 4 to 7 down the right, so pane 5 is in the right
    // column, second row.
    return POINT{pane <= 3 ? g.left : g.left + g.columnWidth, g.top + (pane % 4) * g.rowHeight};
}

struct PaneRects {
    RECT textEdit, monthLabel, dayLabel, weekdayLabel;  // left, top, width, height
};

PaneRects RectsOfPane(const PaneGeometry &g, int pane)
{
    // The labels are stacked in a strip 28 pixels wide and the text field takes the rest. With
    // columns of 119, rows of 60 and a top of 26, pane 5 starts at (119, 86) and its field at
    // (147, 87), 91 wide and 59 high.
    POINT o = PaneOrigin(g, pane);
    return PaneRects{{o.x + 28, o.y + 1, g.columnWidth - 28, g.rowHeight - 1},
                     {o.x + 4, o.y + 2, 22, 14},
                     {o.x + 4, o.y + 16, 22, 16},
                     {o.x, o.y + 32, 28, 16}};
}

HWND CreatePaneChild(const wchar_t *className, DWORD style, const RECT &place)
{
    return CreateWindowExW(0, className, L"", WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                           place.right, place.bottom, diary.mainWindow, nullptr, diary.instance,
                           nullptr);
}

bool MovePaneChild(HWND window, const RECT &place)
{
    return MoveWindow(window, place.left, place.top, place.right, place.bottom, FALSE) != FALSE;
}

LONG_PTR WithBit(LONG_PTR style, LONG_PTR bit, bool on)
{
    return on ? style | bit : style & ~bit;
}

void RedrawFrame(HWND window)
{
    // Changed border styles show only once the frame is worked out again. SWP_FRAMECHANGED asks
    // for that, and the other flags keep place, size, order and activation as they are.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// A bit that already stands as wanted costs no frame redraw, so callers may set it again for each
// week.
void SetWindowStyleBit(HWND window, int index, LONG_PTR bit, bool on)
{
    LONG_PTR style = GetWindowLongPtrW(window, index);
    if (WithBit(style, bit, on) == style)
        return;
    SetWindowLongPtrW(window, index, WithBit(style, bit, on));
    RedrawFrame(window);
}

// The focus mark is a sunken edge in place of the plain border; the frame is redrawn once.
void SetFieldEdge(HWND field, bool marked)
{
    if (!field)
        return;
    // Both style words are worked out before either is written, so a field already in the wanted
    // state is left alone and a changed one gets a single redraw.
    LONG_PTR style = GetWindowLongPtrW(field, GWL_STYLE);
    LONG_PTR exStyle = GetWindowLongPtrW(field, GWL_EXSTYLE);
    LONG_PTR newStyle = WithBit(style, WS_BORDER, !marked);
    LONG_PTR newExStyle = WithBit(exStyle, WS_EX_CLIENTEDGE, marked);
    if (newStyle == style && newExStyle == exStyle)
        return;
    SetWindowLongPtrW(field, GWL_STYLE, newStyle);
    SetWindowLongPtrW(field, GWL_EXSTYLE, newExStyle);
    RedrawFrame(field);
}

// The state indexes labelFonts and the label colours, so a value outside 0-2 must be stopped
// before either lookup.
bool IsKnownColorState(DayColorState state)
{
    return state >= 0 && state <= 2;
}

void SetDayLabelFonts(int pane, bool redraw)
{
    DayColorState state = dayColors[pane];
    if (!IsKnownColorState(state))
        return;
    WPARAM font = reinterpret_cast<WPARAM>(labelFonts[state]);
    SendMessageW(panes[pane].dayLabel, WM_SETFONT, font, redraw);
    SendMessageW(panes[pane].weekdayLabel, WM_SETFONT, font, redraw);
}

// Labels without a colour state take the normal label font: the desktop's system font is too
// large for them (" 週 " would wrap out of its label).
void SetPlainLabelFont(HWND label)
{
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(labelFonts[0]), FALSE);
}

// A label keeps a text it already shows: setting a window's text is a round trip to the window
// manager, and most labels read the same from week to week.
void SetLabelText(HWND label, const wchar_t *text)
{
    wchar_t shown[16];
    // An empty label gives 0 and is set in any case. Texts must stay under 16 characters for the
    // comparison to work: a longer one is read back cut off, never matches, and is set again each
    // time.
    if (GetWindowTextW(label, shown, static_cast<int>(std::size(shown))) == 0 || wcscmp(shown, text) != 0)
        SetWindowTextW(label, text);
}

// Fonts, texts and today's border of one pane's labels.
void SetPaneLabels(int pane, const wchar_t *monthText, const wchar_t *dayText)
{
    const WeekPane &labels = panes[pane];
    bool isDay = pane < kMemoPane;
    if (isDay) {
        SetDayLabelFonts(pane, false);
    } else {
        SetPlainLabelFont(labels.dayLabel);
        SetPlainLabelFont(labels.weekdayLabel);
    }
    SetPlainLabelFont(labels.monthLabel);
    SetLabelText(labels.monthLabel, monthText);
    SetLabelText(labels.weekdayLabel, kWeekdayNames[pane]);
    // The isDay test matters because weekStart + 7 is the next Monday: with today on 8 April, the
    // memo label of the week from 1 April would otherwise get today's border.
    SetWindowStyleBit(labels.dayLabel, GWL_STYLE, WS_BORDER,
                      isDay && diary.weekStart + pane == diary.today);
    SetLabelText(labels.dayLabel, dayText);
}

void FormatNumber(wchar_t *text, size_t capacity, int value)
{
    swprintf(text, capacity, L"%2d", value);
}

// The marker is a small down-pointing tick left of the day label.
bool MoreMarkerPoints(int pane, POINT points[4])
{
    PaneGeometry g;
    if (pane < 0 || pane >= kPaneCount || !GetPaneGeometry(&g))
        return false;
    POINT o = PaneOrigin(g, pane);
    // The points run down the vertical line, up to the tip at its left and back onto the line.
    // Polyline leaves out its last pixel, but that one is already part of the vertical line. The
    // tick stays within x 0-2 of the pane, clear of the month and day labels, which start at 4.
    points[0] = {o.x + 2, o.y + 16};
    points[1] = {o.x + 2, o.y + 26};
    points[2] = {o.x, o.y + 24};
    points[3] = {o.x + 2, o.y + 24};
    return true;
}

// Erasing draws the same lines with a pen of the background colour.
void PolylineInBackground(HDC dc, const POINT *points, int count)
{
    HPEN background = CreatePen(PS_SOLID, 1, GetBkColor(dc));
    if (!background)
        return;
    HGDIOBJ previous = SelectObject(dc, background);
    Polyline(dc, points, count);
    // The pen has to be out of the device context before it can be deleted.
    SelectObject(dc, previous);
    DeleteObject(background);
}

// Draws straight onto the main window, which keeps no record of it: when that background is
// erased, the marker is gone until it is drawn again. Does nothing unless screenClass is 1.
void PaintMoreMarker(int pane, bool erase)
{
    POINT points[4];
    if (diary.screenClass != 1 || !MoreMarkerPoints(pane, points))
        return;
    HDC dc = GetDC(diary.mainWindow);
    if (!dc)
        return;
    if (erase)
        PolylineInBackground(dc, points, 4);
    else
        Polyline(dc, points, 4);
    ReleaseDC(diary.mainWindow, dc);
}

} // namespace

int PaneOfField(HWND field)
{
    // Before CreatePanes and after DestroyPanes the table holds null handles, so a null field
    // would otherwise match pane 0.
    if (!field)
        return -1;
    for (int i = 0; i < kPaneCount; ++i) {
        if (panes[i].textEdit == field)
            return i;
    }
    return -1;
}

int PaneOfDayLabel(HWND label)
{
    if (!label)
        return -1;
    // Stops before the memo pane: its labels have no colour state, so they give -1 like a foreign
    // window.
    for (int i = 0; i < kMemoPane; ++i) {
        if (panes[i].dayLabel == label || panes[i].weekdayLabel == label)
            return i;
    }
    return -1;
}

bool CreatePanes()
{
    PaneGeometry g;
    if (!GetPaneGeometry(&g))
        return false;
    for (int i = 0; i < kPaneCount; ++i) {
        PaneRects r = RectsOfPane(g, i);
        WeekPane &pane = panes[i];
        // The plain border is put on after creation, as the mark's own: an edit made with one
        // draws it inside itself, and a field the mark left would then show two.
        pane.textEdit = CreatePaneChild(L"EDIT", WS_VSCROLL | ES_WANTRETURN | ES_MULTILINE, r.textEdit);
        if (!pane.textEdit)
            return false;
        UnmarkPane(pane.textEdit);
        SendMessageW(pane.textEdit, WM_SETFONT, reinterpret_cast<WPARAM>(paneFont), TRUE);
        pane.monthLabel = CreatePaneChild(L"STATIC", SS_CENTER, r.monthLabel);
        pane.dayLabel = CreatePaneChild(L"STATIC", SS_CENTER, r.dayLabel);
        pane.weekdayLabel = CreatePaneChild(L"STATIC", SS_CENTER, r.weekdayLabel);
        if (!pane.monthLabel || !pane.dayLabel || !pane.weekdayLabel)
            return false;
    }
    ShowPaneFields(true);
    return true;
}

void DestroyPanes()
{
    for (WeekPane &pane : panes) {
        for (HWND window : {pane.textEdit, pane.monthLabel, pane.dayLabel, pane.weekdayLabel}) {
            if (window)
                DestroyWindow(window);
        }
        // Clears the unread flag and the file stamp too, and leaves no handle of a destroyed
        // window for the lookups to match.
        pane = WeekPane{};
    }
}

void ShowPaneFields(bool show)
{
    for (const WeekPane &pane : panes) {
        if (pane.textEdit)
            ShowWindow(pane.textEdit, show ? SW_SHOW : SW_HIDE);
    }
}

void HoldPaneDrawing()
{
    // Holding the drawing drops what was waiting to be drawn (the whole window just shown, or
    // what a closed dialog uncovered), so that is drawn again when the hold ends.
    drawingWasPending = GetUpdateRect(diary.mainWindow, nullptr, FALSE) != FALSE;
    SendMessageW(diary.mainWindow, WM_SETREDRAW, FALSE, 0);
}

void DrawHeldPanes()
{
    SendMessageW(diary.mainWindow, WM_SETREDRAW, TRUE, 0);
    constexpr UINT kRedraw = RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN;
    if (drawingWasPending) {
        RedrawWindow(diary.mainWindow, nullptr, nullptr, kRedraw | RDW_FRAME);
        return;
    }
    // Otherwise only the panes' part: the command bar did not change.
    RECT paneArea;
    GetClientRect(diary.mainWindow, &paneArea);
    paneArea.top = CommandBar_Height(diary.commandBar);
    RedrawWindow(diary.mainWindow, &paneArea, nullptr, kRedraw);
}

void LayoutPanes()
{
    PaneGeometry g;
    if (!GetPaneGeometry(&g))
        return;
    bool moved = true;
    for (int i = 0; i < kPaneCount; ++i) {
        PaneRects r = RectsOfPane(g, i);
        moved = MovePaneChild(panes[i].textEdit, r.textEdit) &&
                MovePaneChild(panes[i].monthLabel, r.monthLabel) &&
                MovePaneChild(panes[i].dayLabel, r.dayLabel) &&
                MovePaneChild(panes[i].weekdayLabel, r.weekdayLabel) && moved;
    }
    // The moves leave the panes' old and new places undrawn; drawing once after all of them
    // shows no pane half moved.
    RedrawWindow(diary.mainWindow, nullptr, nullptr,
                 RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    if (moved)
        ShowWindow(diary.mainWindow, SW_SHOW);
}

bool FillWeekLabels(DayNumber day, bool memo)
{
    PaneGeometry g;
    if (!GetPaneGeometry(&g))
        return false;
    diary.weekStart = WeekStartOf(day);
    LoadDayColors(diary.weekStart);

    int lastMonthShown = 0;
    bool invalidDay = false;  // set from the first day before 1993 on
    int weekNumber = 0;
    for (int i = 0; i < kPaneCount; ++i) {
        const WeekPane &pane = panes[i];
        if (!pane.monthLabel || !pane.dayLabel || !pane.weekdayLabel)
            return false;
        DiaryDate date = DateFromDayNumber(diary.weekStart + i);
        bool realDay = static_cast<int16_t>(date.day) >= 1;
        invalidDay = invalidDay || !realDay;
        if (i == 0)
            weekNumber = date.weekOfMonth;
        wchar_t dayText[8], monthText[8];
        wcscpy_s(dayText, kBlankLabel);
        wcscpy_s(monthText, kBlankLabel);
        if (i == kMemoPane) {
            if (!invalidDay)
                FormatNumber(dayText, std::size(dayText), weekNumber);
        } else {
            if (realDay)
                FormatNumber(dayText, std::size(dayText), date.day);
            bool showMonth = i == 0 ? !invalidDay
                                    : date.month != lastMonthShown && (!invalidDay || date.day == 1);
            if (showMonth) {
                FormatNumber(monthText, std::size(monthText), date.month);
                lastMonthShown = date.month;
            }
        }
        SetPaneLabels(i, monthText, dayText);
    }

    int focus = 0;
    if (memo)
        focus = kMemoPane;
    else if (day - diary.weekStart >= 0 && day - diary.weekStart < kMemoPane)
        focus = day - diary.weekStart;
    HWND field = panes[focus].textEdit;
    // The mark moves only when the focus changes pane: each change redraws a field's frame.
    if (diary.focusedPane != field)
        UnmarkPane(diary.focusedPane);
    MarkPane(field);
    SetFocus(field);
    diary.focusedPane = field;
    return true;
}

// A pane outside 0-7 is ignored, so a day's offset from weekStart may be passed without checking
// that it falls in the week shown.
void SetDayLabelBorder(int pane, bool on)
{
    if (pane >= 0 && pane < kPaneCount && panes[pane].dayLabel)
        SetWindowStyleBit(panes[pane].dayLabel, GWL_STYLE, WS_BORDER, on);
}

void MarkPane(HWND field)
{
    SetFieldEdge(field, true);
}

void UnmarkPane(HWND field)
{
    SetFieldEdge(field, false);
}

void CycleDayColor(int pane)
{
    if (pane < 0 || pane >= kMemoPane || !IsKnownColorState(dayColors[pane]))
        return;
    // The week's settings file is never written over when it was not read: a new colour would
    // be shown and then lost.
    StatusCode unread = DayColorsReadStatus();
    if (unread != kStatusOk) {
        ShowDiaryText(diary.mainWindow, unread == kStatusNotText ? kColorsNotTextText : kColorsUnreadText,
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    dayColors[pane] = (dayColors[pane] + 1) % 3;
    SetDayLabelFonts(pane, true);
}

void RefreshDayLabels(int pane)
{
    if (pane < 0 || pane >= kMemoPane)
        return;
    wchar_t text[16] = L"";
    GetWindowTextW(panes[pane].dayLabel, text, std::size(text));
    // Setting the text a label already has makes it paint again. SetLabelText would not do here,
    // since it skips an equal text.
    SetWindowTextW(panes[pane].dayLabel, text);
    SetWindowTextW(panes[pane].weekdayLabel, kWeekdayNames[pane]);
}

bool DayLabelTextColor(HWND label, COLORREF *color)
{
    // Indexed by the colour state: 0 black, 1 blue, 2 red.
    static constexpr COLORREF kStateColors[] = {RGB(0, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)};
    int pane = PaneOfDayLabel(label);
    if (pane < 0 || !IsKnownColorState(dayColors[pane]))
        return false;
    *color = kStateColors[dayColors[pane]];
    return true;
}

void DrawMoreMarker(int pane)
{
    PaintMoreMarker(pane, false);
}

void EraseMoreMarker(int pane)
{
    PaintMoreMarker(pane, true);
}

void UpdateMoreMarker(int pane)
{
    if (diary.screenClass != 1 || pane < 0 || pane >= kPaneCount || !panes[pane].textEdit)
        return;
    // The edit control counts lines as wrapped, not just typed line breaks, and gives 1 for an
    // empty field. From 4 on the marker is drawn; at 3 or fewer it is erased, even if none was
    // there.
    if (SendMessageW(panes[pane].textEdit, EM_GETLINECOUNT, 0, 0) >= 4)
        DrawMoreMarker(pane);
    else
        EraseMoreMarker(pane);
}

void UpdateAllMoreMarkers()
{
    for (int i = 0; i < kPaneCount; ++i)
        UpdateMoreMarker(i);
}

// A day less than 7 past weekStart gives its date, as "4/3/02" for 3 April 2002. One at 7 or more,
// such as the memo's position, gives the month and week number of weekStart.
void UpdateTitle(DayNumber day, DayNumber weekStart)
{
    wchar_t title[64];
    if (day - weekStart < 7) {
        DiaryDate date = DateFromDayNumber(day);
        swprintf(title, std::size(title), L"%d/%d/%02d", date.month, date.day, date.year % 100);
    } else {
        DiaryDate date = DateFromDayNumber(weekStart);
        swprintf(title, std::size(title), L"%d月 %d週", date.month, date.weekOfMonth);
    }
    SendMessageW(diary.mainWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title));
}
