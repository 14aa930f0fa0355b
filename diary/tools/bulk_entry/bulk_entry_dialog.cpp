#include "bulk_entry_dialog.h"
#include "dialog_shape.h"
#include "data_files.h"
#include "diary_state.h"
#include "file_buffer.h"
#include "navigation.h"
#include "resource.h"
#include "schedule_files.h"
#include "schedule_lines.h"
#include "settings.h"
#include "storable_text.h"
#include "text_file_dialog.h"
#include "tools.h"
#include "week_settings.h"
#include "week_texts.h"

#include "caption_ok.h"
#include "device_message_box.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kDialogTitle[] = L"予定一括入力";
constexpr wchar_t kCloseQuestion[] = L"「予定反映」を行わず終了しますか？";
constexpr wchar_t kWorkFile[] = L"\\caldata.txt";
constexpr wchar_t kWorkLines[] = L"予定の行";
constexpr const wchar_t *kWeekdays[] = {L"月曜日", L"火曜日", L"水曜日", L"木曜日",
                                        L"金曜日", L"土曜日", L"日曜日"};
constexpr const wchar_t *kRunLengths[] = {L"2日間",  L"3日間",  L"4日間",  L"5日間",  L"6日間",
                                          L"1週間",  L"8日間",  L"9日間",  L"10日間", L"11日間",
                                          L"12日間", L"13日間", L"2週間"};
constexpr int kShortestRun = 2;

// The radio buttons of the three kinds, 1 weekly, 2 monthly, 3 a run of days.
constexpr int kKindButtons[] = {IDC_BULK_WEEKLY, IDC_BULK_MONTHLY, IDC_BULK_DAYS};

HWND WorkBox(HWND dialog)
{
    return GetDlgItem(dialog, IDC_BULK_WORK);
}

void AddListEntry(HWND dialog, int list, const wchar_t *entry)
{
    SendDlgItemMessageW(dialog, list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
}

int ListChoice(HWND dialog, int list)
{
    LRESULT choice = SendDlgItemMessageW(dialog, list, CB_GETCURSEL, 0, 0);
    return choice == CB_ERR ? 0 : static_cast<int>(choice);
}

void FillLists(HWND dialog)
{
    for (const wchar_t *weekday : kWeekdays)
        AddListEntry(dialog, IDC_BULK_WEEKDAY, weekday);
    for (int day = 1; day <= 31; ++day) {
        wchar_t entry[8];
        swprintf(entry, std::size(entry), L"%2d", day);
        AddListEntry(dialog, IDC_BULK_DAY_OF_MONTH, entry);
    }
    for (const wchar_t *length : kRunLengths)
        AddListEntry(dialog, IDC_BULK_RUN_LENGTH, length);
    for (int list : {IDC_BULK_WEEKDAY, IDC_BULK_DAY_OF_MONTH, IDC_BULK_RUN_LENGTH})
        SendDlgItemMessageW(dialog, list, CB_SETCURSEL, 0, 0);
}

// Turns the kind's button on, the others off, and enables only the kind's controls.
void SelectKind(HWND dialog, int kind)
{
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(dialog, kKindButtons[i], kind == i + 1 ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(dialog, IDC_BULK_WEEKDAY), kind == 1);
    EnableWindow(GetDlgItem(dialog, IDC_BULK_DAY_OF_MONTH), kind == 2);
    EnableWindow(GetDlgItem(dialog, IDC_BULK_RUN_START), kind == 3);
    EnableWindow(GetDlgItem(dialog, IDC_BULK_RUN_LENGTH), kind == 3);
}

int ChosenKind(HWND dialog)
{
    for (int i = 0; i < 3; ++i)
        if (IsDlgButtonChecked(dialog, kKindButtons[i]) == BST_CHECKED)
            return i + 1;
    return 1;
}

StatusCode ControlText(HWND control, ScratchBuffer &text)
{
    int length = GetWindowTextLengthW(control);
    StatusCode status = text.Reserve((length + 1) * sizeof(wchar_t));
    if (status == kStatusOk && length > 0)
        GetWindowTextW(control, text.Chars(), length + 1);
    return status;
}

void InsertAtCaret(HWND box, const wchar_t *text)
{
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text));
    SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

// Puts the lines after the work text, on lines of their own, whatever is selected.
StatusCode AppendToWork(HWND box, const wchar_t *lines)
{
    ScratchBuffer work;
    StatusCode status = ControlText(box, work);
    if (status != kStatusOk)
        return status;
    size_t length = wcslen(work.Chars());
    SendMessageW(box, EM_SETSEL, length, length);
    if (length > 0 && !wcschr(L"\r\n", work.Chars()[length - 1]))
        InsertAtCaret(box, L"\r\n");
    InsertAtCaret(box, lines);
    return kStatusOk;
}

// Puts a text into the work box with its line breaks as the box shows them, CR LF.
StatusCode SetWork(HWND box, const wchar_t *text)
{
    ScratchBuffer lines;
    StatusCode status = WithCrLfLineBreaks(text, lines);
    if (status == kStatusOk)
        SetWindowTextW(box, lines.Chars());
    return status;
}

BOOL OnInitDialog(HWND dialog)
{
    AddCaptionOkButton(dialog);
    FillLists(dialog);
    DiaryDate date = DateFromDayNumber(diary.currentDay);
    wchar_t text[64];
    swprintf(text, std::size(text), L"%02d/%02d", date.month, date.day);
    SetDlgItemTextW(dialog, IDC_BULK_RUN_START, text);
    SelectKind(dialog, settings.bulkEntryKind == 3 ? 3 : settings.bulkEntryKind == 2 ? 2 : 1);
    SetWindowTextW(WorkBox(dialog), L"");
    SendMessageW(WorkBox(dialog), EM_LIMITTEXT, 0, 0);
    swprintf(text, std::size(text), L"%4d/%2d/%2dからの年内行事", date.year, date.month, date.day);
    SetWindowTextW(dialog, text);
    return TRUE;
}

void OnKindClicked(HWND dialog, int button)
{
    if (IsDlgButtonChecked(dialog, button) == BST_CHECKED)
        SelectKind(dialog, button - IDC_BULK_WEEKLY + 1);
}

StatusCode GenerateLines(HWND dialog, int kind, const wchar_t *text, ScratchBuffer &lines)
{
    DayNumber from = diary.currentDay;
    switch (kind) {
    case 2:
        return GenerateMonthly(from, ListChoice(dialog, IDC_BULK_DAY_OF_MONTH) + 1, text, lines);
    case 3: {
        wchar_t start[kPathLength];
        GetDlgItemTextW(dialog, IDC_BULK_RUN_START, start, kPathLength);
        int length = ListChoice(dialog, IDC_BULK_RUN_LENGTH) + kShortestRun;
        return GenerateEveryDays(from, start, length, text, lines);
    }
    default:
        // The list runs from Monday; weekdays count from Sunday.
        return GenerateWeekly(from, (ListChoice(dialog, IDC_BULK_WEEKDAY) + 1) % 7, text, lines);
    }
}

void OnGenerate(HWND dialog)
{
    int kind = ChosenKind(dialog);
    ScratchBuffer text;
    ScratchBuffer lines;
    StatusCode status = ControlText(GetDlgItem(dialog, IDC_BULK_TEXT), text);
    if (status == kStatusOk)
        status = GenerateLines(dialog, kind, text.Chars(), lines);
    if (status == kStatusOk)
        status = AppendToWork(WorkBox(dialog), lines.Chars());
    if (status != kStatusOk) {
        ReportStatus(dialog, status);
        return;
    }
    settings.bulkEntryKind = kind;
    SetFocus(WorkBox(dialog));
}

void OnLoadFile(HWND dialog)
{
    HWND focused = GetFocus();
    wchar_t path[kPathLength];
    wcscpy_s(path, kWorkFile);
    if (PickTextFile(dialog, kWorkFile, path, kPickOpen)) {
        HWND work = WorkBox(dialog);
        StatusCode status = LoadPaneFile(work, path);
        // A file from another system may break its lines with LF or CR alone.
        ScratchBuffer loaded;
        if (status == kStatusOk)
            status = ControlText(work, loaded);
        if (status == kStatusOk)
            status = SetWork(work, loaded.Chars());
        if (status != kStatusOk)
            ReportStatus(dialog, status);
    }
    if (focused)
        SetFocus(focused);
}

// The day is coloured only once its text is in its file.
StatusCode ApplyLine(DayNumber day, wchar_t mark, const wchar_t *text, bool lineEnd)
{
    wchar_t path[kPathLength];
    if (!DiaryFilePath(day, kEntryFile, path, kPathLength))
        return kStatusWriteFailed;
    StatusCode status = AppendToDayFile(path, text, lineEnd);
    if (status == kStatusOk)
        SetDayColour(day, mark);
    return status;
}

StatusCode RemoveLine(DayNumber day, wchar_t, const wchar_t *text, bool)
{
    wchar_t path[kPathLength];
    if (!DiaryFilePath(day, kEntryFile, path, kPathLength))
        return kStatusWriteFailed;
    return RemoveFromDayFile(path, text);
}

// Walks the work lines with the action. The box then holds the rejected lines and, after a day
// file that could not be written, that line and all after it; the user is told which day.
void RunWorkLines(HWND dialog, ScheduleAction action)
{
    HWND work = WorkBox(dialog);
    ScratchBuffer lines;
    ScratchBuffer kept;
    DayNumber failedDay = 0;
    StatusCode status = ControlText(work, lines);
    if (status == kStatusOk && !CheckStorableText(dialog, lines.Chars(), kWorkLines)) {
        SetFocus(work);
        return;
    }
    if (status == kStatusOk)
        status = WalkScheduleLines(lines.Chars(), DateFromDayNumber(diary.currentDay).year, action,
                                   kept, &failedDay);
    // Without a failed day nothing was walked (no memory for it): the box stays as it is.
    if (status == kStatusOk || failedDay != 0) {
        SetWindowTextW(work, L"");
        InsertAtCaret(work, kept.Chars());
    }
    if (status != kStatusOk) {
        DiaryDate date = DateFromDayNumber(failedDay);
        wchar_t day[32];
        swprintf(day, std::size(day), L"%4d/%2d/%2d", date.year, date.month, date.day);
        ReportStatus(dialog, status, failedDay != 0 ? day : nullptr);
    }
    SetFocus(work);
}

void OnCloseRequest(HWND dialog)
{
    if (GetWindowTextLengthW(WorkBox(dialog)) > 0 &&
        ShowDeviceMessageBox(dialog, kCloseQuestion, kDialogTitle, MB_OKCANCEL) != IDOK)
        return;
    PostMessageW(dialog, WM_CLOSE, 0, 0);
}

bool OnCommand(HWND dialog, int command)
{
    switch (command) {
    case IDC_BULK_WEEKLY:
    case IDC_BULK_MONTHLY:
    case IDC_BULK_DAYS:     OnKindClicked(dialog, command); break;
    case IDC_BULK_GENERATE: OnGenerate(dialog); break;
    case IDC_BULK_CLEAR:    SetWindowTextW(WorkBox(dialog), L""); break;
    case IDC_BULK_LOAD:     OnLoadFile(dialog); break;
    case IDC_BULK_APPLY:    RunWorkLines(dialog, ApplyLine); break;
    case IDC_BULK_REMOVE:   RunWorkLines(dialog, RemoveLine); break;
    case IDOK:
    case IDCANCEL:          OnCloseRequest(dialog); break;
    }
    return true;
}

void OnClose(HWND dialog)
{
    EndDialog(dialog, IDOK);
}

constexpr DialogShape kBulkEntryShape{OnInitDialog, OnCommand, OnClose};

} // namespace

INT_PTR CALLBACK BulkEntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // The caption's close button asks like OK does, so no work line goes unnoticed.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE) {
        OnCloseRequest(dialog);
        return TRUE;
    }
    return AnswerDialogMessage(kBulkEntryShape, dialog, message, wParam);
}

INT_PTR RunBulkEntryDialog(HINSTANCE instance, HWND owner)
{
    return DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_BULK_ENTRY), owner, BulkEntryDialogProc, 0);
}

void BulkEntryCommand()
{
    // The panes are read again from the day files after the dialog, without saving: what is
    // not saved now (texts and the week's colours) would be lost, so a failed save stops here.
    if (!MayLeaveWeek(diary.mainWindow))
        return;
    StatusCode status = SaveShownWeek();
    if (status != kStatusOk) {
        ReportStatus(diary.mainWindow, status);
        return;
    }
    RunBulkEntryDialog(diary.instance, diary.mainWindow);
    if (!diary.mainWindow)
        return;  // closed meanwhile: the close saved the week, whose windows are gone
    status = ShowWeek(IDM_REFRESH_WEEK, kRefreshNoSave);
    if (status != kStatusOk)
        ReportStatus(diary.mainWindow, status);
}
