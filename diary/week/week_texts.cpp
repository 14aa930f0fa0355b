#include "week_texts.h"
#include "data_files.h"
#include "day_file_index.h"
#include "diary_state.h"
#include "file_buffer.h"
#include "pane_questions.h"
#include "panes.h"
#include "indented_text.h"

#include "shift_jis.h"

#include <cstring>
#include <iterator>

namespace {

bool IsLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

int PaneFileKind(int pane)
{
    return pane == kMemoPane ? kWeeklyMemoFile : kEntryFile;
}

bool PaneFilePath(DayNumber weekStart, int pane, wchar_t *path)
{
    return DiaryFilePath(weekStart + pane, PaneFileKind(pane), path, kPathLength);
}

bool IsChanged(HWND field)
{
    return SendMessageW(field, EM_GETMODIFY, 0, 0) != 0;
}

StatusCode FirstFailure(StatusCode sofar, StatusCode next)
{
    return sofar != kStatusOk ? sofar : next;
}

// The field's text, and the same in Shift-JIS, cleaned up.
StatusCode NarrowFieldText(HWND field, ScratchBuffer &wide, ScratchBuffer &narrow, size_t *length)
{
    int characters = GetWindowTextLengthW(field);
    StatusCode status = wide.Reserve((characters + 1) * sizeof(wchar_t));
    if (status != kStatusOk)
        return status;
    if (characters > 0 && GetWindowTextW(field, wide.Chars(), characters + 1) == 0)
        return kStatusConversionFailed;
    status = NarrowText(wide.Chars(), narrow);
    if (status == kStatusOk)
        *length = NormaliseText(narrow.Bytes());
    return status;
}

// The export layout of mode 2: the heading, then the text indented.
StatusCode AppendExportPane(HANDLE file, const char *heading, const char *text, size_t)
{
    if (heading && !WriteBytes(file, heading, strlen(heading)))
        return kStatusWriteFailed;
    return WriteIndentedBody(text, file);
}

// Empties a field as setting an empty text does, without the text update when it is empty
// already (an edit-text update is among the costliest steps of a week change).
void ClearField(HWND field)
{
    if (GetWindowTextLengthW(field) != 0) {
        SetWindowTextW(field, L"");
        return;
    }
    SendMessageW(field, EM_SETMODIFY, FALSE, 0);
    SendMessageW(field, EM_EMPTYUNDOBUFFER, 0, 0);
}

// How many characters the field holds at most.
size_t FieldLimit(HWND field)
{
    return static_cast<size_t>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0));
}

// The start of a day file, no more of it read than the field can show (Shift-JIS takes at most
// two bytes a character): a file many times longer costs no more than one that fits. 38 when
// the file holds more than that start.
StatusCode ReadShowableStart(HWND field, const wchar_t *path, ScratchBuffer &bytes, DWORD *size)
{
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusOpenFailed;
    size_t limit = FieldLimit(field);
    bool cut = false;
    StatusCode status = ReadFileStart(file, limit < MAXDWORD / 2 ? static_cast<DWORD>(2 * limit) : MAXDWORD,
                                      bytes, size, &cut);
    CloseHandle(file);  // only read: a failed close loses nothing
    if (status != kStatusOk)
        return status;
    size_t shown = ShownPrefixBytes(bytes.Bytes(), *size, limit);
    if (!cut && shown == *size)
        return kStatusOk;
    *size = static_cast<DWORD>(shown);
    bytes.Bytes()[shown] = '\0';
    return kStatusTooLong;
}

// The day file's text in place of the field's, and the stamp of what it held; an empty file, or
// one that cannot be read, empties the field when emptyClears and leaves it as it is otherwise.
// A file that is not text is shown as far as it can be, one longer than the field can hold as
// far as the field's limit.
StatusCode PutFileText(HWND field, const wchar_t *path, bool emptyClears, DayFileStamp *stamp)
{
    ScratchBuffer bytes;
    DWORD size = 0;
    StatusCode status = ReadShowableStart(field, path, bytes, &size);
    bool read = status == kStatusOk || status == kStatusTooLong;
    if (read && stamp)
        *stamp = StampOfBytes(bytes.Bytes(), size);
    bool put = false;
    if (read && size > 0) {
        ScratchBuffer text;
        StatusCode shown = text.Reserve((size + 1) * sizeof(wchar_t));
        if (shown == kStatusOk)
            shown = ToShownText(bytes.Bytes(), size, text.Chars(), size + 1);
        put = shown == kStatusOk || shown == kStatusNotText;
        if (put && !SetWindowTextW(field, text.Chars())) {
            shown = kStatusAllocFailed;
            put = false;
        }
        // A cut file stays 38 even when the start shown is not text either.
        if (status == kStatusOk || !put)
            status = shown;
    }
    if (!put && emptyClears)
        ClearField(field);
    return status;
}

// The new text goes in without the field being emptied first: every edit-text update costs a
// layout of the field's lines.
StatusCode LoadWeekPane(DayNumber weekStart, int pane)
{
    HWND field = panes[pane].textEdit;
    wchar_t path[kPathLength];
    panes[pane].unread = false;
    panes[pane].stored = DayFileStamp{};
    panes[pane].saveStatus = kStatusOk;
    panes[pane].fullTold = false;
    if (!PaneFilePath(weekStart, pane, path)) {
        ClearField(field);
        panes[pane].unread = true;
        return kStatusOpenFailed;
    }
    if (!DayFileExists(path)) {
        ClearField(field);
        EraseMoreMarker(pane);
        return kStatusOk;
    }
    StatusCode status = PutFileText(field, path, true, &panes[pane].stored);
    panes[pane].unread = status != kStatusOk;
    if (status == kStatusOk || status == kStatusNotText || status == kStatusTooLong)
        UpdateMoreMarker(pane);
    return status;
}

// The pane's text goes to its file unless the file holds it already; an emptied day keeps a
// file of zero length, which the desktop synchroniser reads as a deleted day. Where no file was
// seen, a new one is made only if none appeared meanwhile; a file that is not what the pane was
// loaded from, or last saved as, was changed by another program, and is written over only on
// the user's word.
StatusCode StorePaneText(DayNumber weekStart, int pane, const wchar_t *path, const char *text,
                         size_t length, SaveAsking asking)
{
    WeekPane &shown = panes[pane];
    DayFileStamp typed = StampOfBytes(text, length);
    if (shown.stored == DayFileStamp{} && !DayFileExists(path)) {
        StatusCode status = WriteNewFile(path, text, length, kStatusWriteFailed);
        shown.saveError = GetLastError();
        if (status == kStatusOk)
            shown.stored = typed;
        if (status == kStatusOk || !FileExists(path))
            return status;
    }
    DayFileStamp now;
    StatusCode status = StampOfDayFile(path, &now);
    if (status != kStatusOk) {
        shown.saveError = GetLastError();
        return status == kStatusOpenFailed ? kStatusWriteFailed : status;
    }
    if (now == typed) {
        shown.stored = now;
        return kStatusOk;
    }
    if (now != shown.stored) {
        int answer = asking == kSaveAsking ? AskAboutOutsideChange(diary.mainWindow, weekStart, pane)
                                           : IDCANCEL;
        if (answer == IDNO)
            return LoadWeekPane(weekStart, pane);
        if (answer != IDYES)
            return kStatusSaveCancelled;
    }
    status = ReplaceFileContent(path, text, length);
    shown.saveError = GetLastError();
    if (status == kStatusOk)
        shown.stored = typed;
    return status;
}

StatusCode RefuseUnstorableText(DayNumber weekStart, int pane, const wchar_t *text, SaveAsking asking)
{
    if (asking == kSaveAsking) {
        wchar_t characters[32];
        NameUnstorableCharacters(text, -1, characters, std::size(characters));
        TellUnstorableCharacters(diary.mainWindow, weekStart, pane, characters);
    }
    return kStatusSaveRefused;
}

StatusCode SavePaneText(DayNumber weekStart, int pane, SaveAsking asking)
{
    HWND field = panes[pane].textEdit;
    // A pane whose file could not be read never showed the stored text: writing over it would
    // lose that text. Leaving the week asks first (MayLeaveWeek).
    if (!field || !IsChanged(field) || panes[pane].unread)
        return kStatusOk;
    wchar_t path[kPathLength];
    if (!PaneFilePath(weekStart, pane, path))
        return kStatusWriteFailed;
    ScratchBuffer wide;
    ScratchBuffer narrow;
    size_t length = 0;
    StatusCode status = NarrowFieldText(field, wide, narrow, &length);
    if (status == kStatusUnstorableText)
        return RefuseUnstorableText(weekStart, pane, wide.Chars(), asking);
    if (status != kStatusOk)
        return status;
    // A cleared day that never had a file gets none.
    if (wide.Chars()[0] == L'\0' && panes[pane].stored == DayFileStamp{} && !DayFileExists(path))
        return kStatusOk;
    return StorePaneText(weekStart, pane, path, narrow.Bytes(), length, asking);
}

} // namespace

StatusCode LoadPaneFile(HWND field, const wchar_t *path, DayFileStamp *stamp)
{
    return PutFileText(field, path, false, stamp);
}

StatusCode LoadWeekTexts(DayNumber weekStart)
{
    StatusCode status = kStatusOk;
    for (int pane = 0; pane < kPaneCount; ++pane)
        status = FirstFailure(status, LoadWeekPane(weekStart, pane));
    return status;
}

StatusCode ReloadMemoPane(DayNumber weekStart)
{
    // Carried lines come at the top: the caret keeps its place counted from the text's end.
    HWND field = panes[kMemoPane].textEdit;
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    int oldLength = GetWindowTextLengthW(field);
    StatusCode status = LoadWeekPane(weekStart, kMemoPane);
    int newLength = GetWindowTextLengthW(field);
    auto keptPlace = [&](DWORD place) {
        int fromEnd = oldLength - static_cast<int>(place);
        return newLength - fromEnd < 0 ? 0 : newLength - fromEnd;
    };
    SendMessageW(field, EM_SETSEL, keptPlace(start), keptPlace(end));
    SendMessageW(field, EM_SCROLLCARET, 0, 0);
    return status;
}

size_t NormaliseText(char *text)
{
    char *start = text;
    while (IsLineBreak(*start))
        ++start;
    size_t length = strlen(start);
    // Walk backwards, packing the kept bytes towards the end; the write position never passes
    // the read position, so the text can be cleaned up in place.
    size_t write = length;
    bool crSeen = false;
    bool lfSeen = false;
    for (size_t read = length; read-- > 0;) {
        char byte = start[read];
        bool keep = true;
        if (byte == '\r') {
            keep = !crSeen;
            crSeen = true;
        } else if (byte == '\n') {
            keep = !lfSeen;
            lfSeen = true;
        } else {
            crSeen = lfSeen = false;
        }
        if (keep)
            start[--write] = byte;
    }
    size_t kept = length - write;
    memmove(text, start + write, kept);
    text[kept] = '\0';
    return kept;
}

StatusCode WritePaneFile(HWND field, const wchar_t *path, int mode, const char *heading)
{
    ScratchBuffer wide;
    ScratchBuffer narrow;
    size_t length = 0;
    StatusCode status = NarrowFieldText(field, wide, narrow, &length);
    if (status != kStatusOk)
        return status;
    if (mode == kWriteReplace)
        return ReplaceFileContent(path, narrow.Bytes(), length);
    HANDLE file = OpenForWrite(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusWriteFailed;
    status = AppendExportPane(file, heading, narrow.Bytes(), length);
    return CloseFile(file, status);
}

StatusCode SaveChangedPane(DayNumber weekStart, int pane, SaveAsking asking)
{
    panes[pane].saveError = ERROR_SUCCESS;
    StatusCode status = SavePaneText(weekStart, pane, asking);
    panes[pane].saveStatus = status;
    return status;
}

void SavePaneIfChanged()
{
    int pane = PaneOfField(diary.focusedPane);
    if (pane >= 0 && IsUntoldSaveFailure(SaveChangedPane(diary.weekStart, pane)))
        TellFailedSaves(diary.mainWindow, diary.weekStart, pane);
}

StatusCode SaveWeek(DayNumber weekStart)
{
    StatusCode status = kStatusOk;
    for (int pane = 0; pane < kPaneCount; ++pane)
        status = FirstFailure(status, SaveChangedPane(weekStart, pane));
    return status;
}

StatusCode SaveWeekAndTell(DayNumber weekStart)
{
    StatusCode status = SaveWeek(weekStart);
    bool untold = false;
    bool cancelled = false;
    for (const WeekPane &pane : panes) {
        untold = untold || IsUntoldSaveFailure(pane.saveStatus);
        cancelled = cancelled || pane.saveStatus == kStatusSaveCancelled;
    }
    if (!untold)
        return status;
    TellFailedSaves(diary.mainWindow, weekStart, kEveryPane);
    return cancelled ? kStatusSaveCancelled : kStatusSaveRefused;
}
