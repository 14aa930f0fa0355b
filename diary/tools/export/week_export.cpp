#include "week_export.h"
#include "data_files.h"
#include "diary_state.h"
#include "file_buffer.h"
#include "indented_text.h"
#include "navigation.h"
#include "panes.h"
#include "pane_questions.h"
#include "text_file_dialog.h"
#include "tools.h"
#include "week_texts.h"

#include "file_replace.h"
#include "shift_jis.h"

#include <cstring>
#include <cwchar>
#include <iterator>

namespace {

constexpr int kLineCapacity = 2049;
constexpr const wchar_t *kWeekdayNames[7] = {L"(月)", L"(火)", L"(水)", L"(木)",
                                             L"(金)", L"(土)", L"(日)"};

// The pane's heading line in Shift-JIS: its date and weekday, or the memo's week of the month.
StatusCode PaneHeading(DayNumber weekStart, int pane, char *heading)
{
    wchar_t text[64];
    if (pane == kMemoPane) {
        swprintf(text, std::size(text), L"第%d週 \r\n", DateFromDayNumber(weekStart).weekOfMonth);
    } else {
        DiaryDate date = DateFromDayNumber(weekStart + pane);
        swprintf(text, std::size(text), L"%4d/%2d/%2d %ls\r\n", date.year, date.month, date.day,
                 kWeekdayNames[pane]);
    }
    return ToNarrow(text, heading, kLineCapacity);
}

// Appends bytes to the file and closes it again.
StatusCode AppendBytes(const wchar_t *path, const char *first, const char *second)
{
    HANDLE file = OpenForWrite(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusWriteFailed;
    bool written = WriteBytes(file, first, strlen(first)) && WriteBytes(file, second, strlen(second));
    return CloseFile(file, written ? kStatusOk : kStatusWriteFailed);
}

StatusCode WriteHeader(const wchar_t *path, DayNumber today)
{
    DiaryDate date = DateFromDayNumber(today);
    wchar_t text[64];
    swprintf(text, std::size(text), L"%ls%4d/%2d/%2d\r\n\u3000\r\n", L"ベモ日誌: ", date.year,
             date.month, date.day);
    char header[kLineCapacity];
    StatusCode status = ToNarrow(text, header, kLineCapacity);
    if (status != kStatusOk)
        return status;
    // The file is the export's new, empty one: the header is its first piece.
    HANDLE file = OpenForWrite(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusWriteFailed;
    return CloseFile(file, WriteBytes(file, header, strlen(header)) ? kStatusOk : kStatusWriteFailed);
}

StatusCode ExportPane(const wchar_t *path, DayNumber weekStart, int pane)
{
    char heading[kLineCapacity];
    StatusCode status = PaneHeading(weekStart, pane, heading);
    if (status != kStatusOk)
        return status;
    HWND field = panes[pane].textEdit;
    if (field && GetWindowTextLengthW(field) > 0)
        return WritePaneFile(field, path, kWriteAppend, heading);
    return AppendBytes(path, heading, kIndentLine);
}

// The text of every pane can go into a Shift-JIS file; otherwise the user hears which day
// holds what cannot.
bool PanesStorable()
{
    for (int pane = 0; pane < kPaneCount; ++pane) {
        HWND field = panes[pane].textEdit;
        int length = field ? GetWindowTextLengthW(field) : 0;
        ScratchBuffer text;
        if (length == 0 || text.Reserve((static_cast<size_t>(length) + 1) * sizeof(wchar_t)) != kStatusOk)
            continue;
        GetWindowTextW(field, text.Chars(), length + 1);
        wchar_t names[32];
        if (NameUnstorableCharacters(text.Chars(), -1, names, std::size(names)) > 0) {
            TellUnstorableCharacters(diary.mainWindow, diary.weekStart, pane, names);
            return false;
        }
    }
    return true;
}

// Exports the week into the file the user chooses: 0 also when nothing was exported because
// the user cancelled or was told why.
StatusCode ExportToChosenFile()
{
    if (!PanesStorable())
        return kStatusOk;
    // Saved before the system's file dialog opens, so that nothing typed waits on that dialog.
    StatusCode status = SaveShownWeek();
    if (status != kStatusOk)
        return status;
    wchar_t path[kPathLength];
    if (!DiaryFilePath(diary.weekStart, kExportFile, path, kPathLength) ||
        !PickTextFile(diary.mainWindow, L"ファイル名を付けて保存", path, kPickSave))
        return kStatusOk;
    status = ExportWeek(path, diary.today, diary.weekStart);
    if (status == kStatusOk)
        CopyPathToClipboard(path);
    return status;
}

} // namespace

// The export is written piece by piece into a file beside the chosen one, which takes its place
// only when it is complete: a failure part-way leaves an older file as it was.
StatusCode ExportWeek(const wchar_t *path, DayNumber today, DayNumber weekStart)
{
    wchar_t temporary[MAX_PATH];
    if (BeginReplacement(path, temporary) != ERROR_SUCCESS)
        return kStatusWriteFailed;
    StatusCode status = WriteHeader(temporary, today);
    for (int pane = 0; pane < kPaneCount && status == kStatusOk; ++pane)
        status = ExportPane(temporary, weekStart, pane);
    DWORD written = status == kStatusOk ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
    if (FinishReplacement(temporary, path, written) != ERROR_SUCCESS && status == kStatusOk)
        status = kStatusWriteFailed;
    return status;
}

void CopyPathToClipboard(const wchar_t *text)
{
    size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!block)
        return;
    void *copy = GlobalLock(block);
    if (copy) {
        memcpy(copy, text, bytes);
        GlobalUnlock(block);
    }
    // The clipboard owns the block once it took it; otherwise it is ours to free.
    bool handedOver = copy && OpenClipboard(diary.mainWindow);
    if (handedOver) {
        handedOver = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, block);
        CloseClipboard();
    }
    if (!handedOver)
        GlobalFree(block);
}

void ExportWeekCommand()
{
    StatusCode status = ExportToChosenFile();
    if (status != kStatusOk)
        ReportStatus(diary.mainWindow, status);
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}
