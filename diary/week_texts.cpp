/*
 * Moves the texts of a week between its edit fields and Shift-JIS files, one file per pane.
 * Loading clears a field, works out the file from the week's first day and the pane number, and
 * converts the bytes to UTF-16. Saving goes the other way: a field whose modify flag is set is
 * narrowed, stripped of surplus line breaks and written. The loops over a week visit every pane
 * and hand back the first failure. WritePaneFile also has an append mode, which adds a heading and
 * an indented body.
 */
#include "week_texts.h"
#include "data_files.h"
#include "diary_state.h"
#include "file_buffer.h"
#include "panes.h"
#include "week_export.h"

#include <cstring>

namespace {

bool IsLineBreak(char byte)
{
    return byte == '\r' || byte == '\n';
}

int PaneFileKind(int pane)
{
    return pane == kMemoPane ? kWeeklyMemoFile : kEntryFile;
}

// The pane number doubles as the day offset, so pane 2 takes the file of weekStart + 2. The
// caller's buffer must hold kPathLength characters.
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

StatusCode NarrowText(const wchar_t *text, ScratchBuffer &narrow)
{
    // One UTF-16 unit takes at most two bytes in Shift-JIS: three characters reserve 2 * 3 + 2 = 8
    // bytes, with room for the terminator.
    int capacity = 2 * static_cast<int>(wcslen(text)) + 2;
    StatusCode status = narrow.Reserve(capacity);
    return status != kStatusOk ? status : ToNarrow(text, narrow.Bytes(), capacity);
}

// The field's text in Shift-JIS, cleaned up.
StatusCode NarrowFieldText(HWND field, ScratchBuffer &narrow, size_t *length)
{
    int characters = GetWindowTextLengthW(field);
    ScratchBuffer wide;
    StatusCode status = wide.Reserve((characters + 1) * sizeof(wchar_t));
    if (status != kStatusOk)
        return status;
    // GetWindowTextW returns 0 for an empty field as well as on failure, so 0 is an error only
    // when the field reported some text.
    if (characters > 0 && GetWindowTextW(field, wide.Chars(), characters + 1) == 0)
        return kStatusConversionFailed;
    status = NarrowText(wide.Chars(), narrow);
    if (status == kStatusOk)
        *length = NormaliseText(narrow.Bytes());
    return status;
}

// Writes what a pane file holds once it is open in the given mode: the text alone, or for the
// week export the heading and the text indented.
StatusCode WritePaneContent(HANDLE file, int mode, const char *heading, const char *text,
                            size_t length)
{
    if (mode == kWriteReplace)
        return WriteBytes(file, text, length) ? kStatusOk : kStatusWriteFailed;
    if (heading && !WriteBytes(file, heading, strlen(heading)))
        return kStatusWriteFailed;
    return WriteIndentedBody(text, file);
}

StatusCode LoadWeekPane(DayNumber weekStart, int pane)
{
    HWND field = panes[pane].textEdit;
    wchar_t path[kPathLength];
    // Cleared first because LoadPaneFile leaves the field alone when the file is empty; the text
    // shown before would otherwise stay.
    SetWindowTextW(field, L"");
    if (!PaneFilePath(weekStart, pane, path))
        return kStatusOpenFailed;
    // A day without a file is an ordinary empty day, not a failure.
    if (!FileExists(path)) {
        EraseMoreMarker(pane);
        return kStatusOk;
    }
    StatusCode status = LoadPaneFile(field, path);
    if (status == kStatusOk)
        UpdateMoreMarker(pane);
    return status;
}

} // namespace

StatusCode LoadPaneFile(HWND field, const wchar_t *path)
{
    ScratchBuffer bytes;
    DWORD size = 0;
    StatusCode status = ReadWholeFile(path, bytes, &size);
    if (status == kStatusOk && size > 0) {
        ScratchBuffer text;
        // A Shift-JIS byte never yields more than one UTF-16 unit, so size + 1 units hold the text
        // and its terminator.
        status = text.Reserve((size + 1) * sizeof(wchar_t));
        if (status == kStatusOk)
            status = ToWide(bytes.Bytes(), text.Chars(), size + 1);
        if (status == kStatusOk && !SetWindowTextW(field, text.Chars()))
            status = kStatusAllocFailed;
    }
    return status;
}

StatusCode LoadWeekTexts(DayNumber weekStart)
{
    StatusCode status = kStatusOk;
    // The load is an argument of FirstFailure, so it runs even after an earlier pane has failed.
    for (int pane = 0; pane < kPaneCount; ++pane)
        status = FirstFailure(status, LoadWeekPane(weekStart, pane));
    return status;
}

StatusCode ReloadMemoPane(DayNumber weekStart)
{
    return LoadWeekPane(weekStart, kMemoPane);
}

// Looking at single bytes works here because the second byte of a Shift-JIS character is never as
// low as CR or LF. For "a\r\n\r\nb" the walk keeps b, the last LF and the last CR, drops the
// earlier pair and keeps a: 6 bytes become 4. A text of line breaks alone gives length 0.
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
            // Any other byte ends the run, so the next run met keeps a CR and an LF of its own.
            crSeen = lfSeen = false;
        }
        if (keep)
            start[--write] = byte;
    }
    size_t kept = length - write;
    // Source and target can overlap, which memmove allows and memcpy does not.
    memmove(text, start + write, kept);
    text[kept] = '\0';
    return kept;
}

StatusCode WritePaneFile(HWND field, const wchar_t *path, int mode, const char *heading)
{
    ScratchBuffer narrow;
    size_t length = 0;
    StatusCode status = NarrowFieldText(field, narrow, &length);
    if (status != kStatusOk)
        return status;
    // Opened only after the text has been converted, so a failed conversion leaves the file
    // untouched.
    HANDLE file = OpenForWrite(path, mode);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusWriteFailed;
    status = WritePaneContent(file, mode, heading, narrow.Bytes(), length);
    return CloseFile(file, status);
}

StatusCode SaveChangedPane(DayNumber weekStart, int pane)
{
    HWND field = panes[pane].textEdit;
    if (!field || !IsChanged(field))
        return kStatusOk;
    wchar_t path[kPathLength];
    if (!PaneFilePath(weekStart, pane, path))
        return kStatusWriteFailed;
    // An emptied day keeps its file, emptied in place: the desktop synchroniser reads a file of
    // zero length as a deleted day, and a failed write leaves the old file there for the next
    // save to try again.
    if (GetWindowTextLengthW(field) == 0 && !FileExists(path))
        return kStatusOk;
    return WritePaneFile(field, path, kWriteReplace, nullptr);
}

void SavePaneIfChanged()
{
    // A negative pane means the focused window is not one of the panes, and nothing is saved.
    int pane = PaneOfField(diary.focusedPane);
    if (pane >= 0)
        SaveChangedPane(diary.weekStart, pane);
}

StatusCode SaveWeek(DayNumber weekStart)
{
    StatusCode status = kStatusOk;
    for (int pane = 0; pane < kPaneCount; ++pane)
        status = FirstFailure(status, SaveChangedPane(weekStart, pane));
    return status;
}
