#include "result_list.h"
#include "dialog_template.h"
#include "diary_state.h"
#include "navigation.h"
#include "panes.h"
#include "resource.h"

#include <commctrl.h>
#include <cwchar>
#include <iterator>

#include "caption_ok.h"

namespace {

constexpr UINT_PTR kEnterSubclassId = 1;

// Sort state of each column: 1 newest first, 2 oldest first. Only the day column sorts.
int sortStates[2];

HWND ListOf(HWND dialog)
{
    return GetDlgItem(dialog, IDC_RESULT_LIST);
}

// The day column is 100 pixels wide, or as wide as a day's text needs in the list's font.
int DayColumnWidth(HWND list)
{
    constexpr int kMargin = 12;
    int text = static_cast<int>(SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                             reinterpret_cast<LPARAM>(L"0000年00月00日")));
    return text + kMargin > 100 ? text + kMargin : 100;
}

void InsertColumns(HWND list)
{
    struct Column {
        const wchar_t *title;
        int width;
    } const columns[] = {{L"日時", DayColumnWidth(list)}, {L"一致した数", 70}};
    for (int index = 0; index < 2; ++index) {
        LVCOLUMNW column{};
        column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.fmt = LVCFMT_CENTER;
        column.cx = columns[index].width;
        column.pszText = const_cast<wchar_t *>(columns[index].title);
        column.iSubItem = index;
        SendMessageW(list, LVM_INSERTCOLUMNW, index, reinterpret_cast<LPARAM>(&column));
    }
}

void AddRow(HWND list, DayNumber day, size_t matches)
{
    wchar_t text[32];
    FormatResultDay(day, text, std::size(text));
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = INT_MAX; // after the rows there are
    item.pszText = text;
    item.lParam = day;
    int row = static_cast<int>(SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (row < 0)
        return;
    swprintf(text, std::size(text), L"%zu", matches);
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = 1;
    SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
}

// A row per day, the newest first: the records are sorted oldest first, so the days are
// walked from the last record back. The list is not redrawn while it fills, which would cost
// it a redraw of every row so far for each row added.
void FillRows(HWND list, const MatchList &matches)
{
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (size_t end = matches.Count(); end > 0;) {
        DayNumber day = matches[end - 1].day;
        size_t begin = end - 1;
        while (begin > 0 && matches[begin - 1].day == day)
            --begin;
        AddRow(list, day, end - begin);
        end = begin;
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
}

int CALLBACK CompareDays(LPARAM first, LPARAM second, LPARAM state)
{
    int order = first < second ? -1 : first > second ? 1 : 0;
    return state == 2 ? order : -order;
}

void OnColumnClick(HWND dialog, int column)
{
    if (column < 0 || column > 1)
        return;
    sortStates[column] = sortStates[column] == 1 ? 2 : 1;
    if (column == 0)
        SendMessageW(ListOf(dialog), LVM_SORTITEMS, sortStates[0],
                     reinterpret_cast<LPARAM>(CompareDays));
}

// Beside the week: over the right column when the day shown is on the left, else over the left.
void MoveBesideWeek(HWND dialog)
{
    RECT client;
    if (!GetClientRect(diary.mainWindow, &client))
        return;
    int pane = PaneOfField(diary.focusedPane);
    POINT place{pane >= 0 && pane <= 3 ? (client.right - client.left) / 2 + 5 : client.left + 5,
                client.top + 40};
    ClientToScreen(diary.mainWindow, &place);
    SetWindowPos(dialog, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Shows the week of the selected row; the list stays open, with the focus, for the next pick.
void JumpToSelectedDay(HWND dialog)
{
    HWND list = ListOf(dialog);
    int row = static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (row < 0)
        return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (!SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)))
        return;
    diary.currentDay = static_cast<DayNumber>(item.lParam);
    StatusCode status = ShowWeek(IDM_REFRESH_WEEK, kRefreshSaveTexts);
    if (status != kStatusOk)
        ReportStatus(diary.mainWindow, status);
    MoveBesideWeek(dialog);
    SetFocus(list);
}

// The dialog manager would turn Enter into IDOK, which closes the list; the list view takes it
// instead and reports NM_RETURN.
LRESULT CALLBACK ListKeysProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        auto *keyMessage = reinterpret_cast<const MSG *>(lParam);
        if (keyMessage && keyMessage->message == WM_KEYDOWN && keyMessage->wParam == VK_RETURN)
            return DLGC_WANTALLKEYS;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(list, ListKeysProc, kEnterSubclassId);
    return DefSubclassProc(list, message, wParam, lParam);
}

// The rows go in before the subclasses, which would see every notification of the fill.
void OnInitDialog(HWND dialog, const MatchList &matches)
{
    sortStates[0] = sortStates[1] = 1;
    HWND list = ListOf(dialog);
    InsertColumns(list);
    FillRows(list, matches);
    SetWindowSubclass(list, ListKeysProc, kEnterSubclassId, 0);
    AddCaptionOkButton(dialog);
}

INT_PTR OnNotify(HWND dialog, const NMHDR &header)
{
    if (header.idFrom != IDC_RESULT_LIST)
        return FALSE;
    switch (header.code) {
    case LVN_COLUMNCLICK:
        OnColumnClick(dialog, reinterpret_cast<const NMLISTVIEW &>(header).iSubItem);
        return TRUE;
    case NM_DBLCLK:
    case NM_RETURN:
        JumpToSelectedDay(dialog);
        return TRUE;
    case LVN_DELETEALLITEMS:
        // The rows hold nothing to free: without this answer the list would notify each row
        // on its way out, through the subclasses, which makes closing a long list take seconds.
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    return FALSE;
}

void OnDestroy()
{
    diary.searchDialog = nullptr;
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}

INT_PTR CALLBACK ResultListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog(dialog, *reinterpret_cast<const MatchList *>(lParam));
        return TRUE;
    case WM_NOTIFY:
        return OnNotify(dialog, *reinterpret_cast<const NMHDR *>(lParam));
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            DestroyWindow(dialog);
            return TRUE;
        }
        break;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    }
    return FALSE;
}

} // namespace

void FormatResultDay(DayNumber day, wchar_t *text, size_t capacity)
{
    DiaryDate date = DateFromDayNumber(day);
    swprintf(text, capacity, L"%d年%02d月%02d日", date.year, date.month, date.day);
}

HWND OpenResultList(HINSTANCE instance, HWND owner, const MatchList &matches)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    const DLGTEMPLATE *dialogTemplate = LoadDialogTemplate(instance, IDD_RESULT_LIST);
    HWND dialog = dialogTemplate
                      ? CreateDialogIndirectParamW(instance, dialogTemplate, owner, ResultListProc,
                                                   reinterpret_cast<LPARAM>(&matches))
                      : nullptr;
    if (!dialog)
        return nullptr;
    diary.searchDialog = dialog;
    ShowWindow(dialog, SW_SHOW);
    return dialog;
}
