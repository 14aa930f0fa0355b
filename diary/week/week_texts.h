#pragma once
#include <windows.h>
#include <cstddef>
#include "calendar.h"
#include "day_file_stamp.h"
#include "messages.h"

// Puts the text of a day file into a text field; an empty file leaves the field as it is. A file
// that is not Shift-JIS text is shown as far as it can be and gives 35. A file longer than the
// field's limit is read and shown only up to that limit and gives 38. The stamp, when asked
// for, is that of the bytes read.
StatusCode LoadPaneFile(HWND field, const wchar_t *path, DayFileStamp *stamp = nullptr);

// Fills the eight panes with the texts of the week that begins on weekStart. Every pane is
// loaded; the result is the first failure, so no failed pane goes unreported. A pane whose file
// is there but cannot be read is marked unread until a later load reads it.
StatusCode LoadWeekTexts(DayNumber weekStart);
// Reloads the weekly memo pane alone, after the carry-over put lines at its top; the caret
// keeps its place in the text that was there.
StatusCode ReloadMemoPane(DayNumber weekStart);

// The modes of WritePaneFile.
constexpr int kWriteReplace = 1;
constexpr int kWriteAppend = 2;

// Writes a text field's text, cleaned up, to a day file as the file's whole content, replaced
// in one step (mode 1, kWriteReplace; heading null). Mode 2 (kWriteAppend) is the week export's:
// it appends the heading and the text in export layout.
StatusCode WritePaneFile(HWND field, const wchar_t *path, int mode, const char *heading);

// Cleans up a Shift-JIS text in place: no line breaks at its start, and in every run of line
// break bytes only the last CR and the last LF are kept. Returns the new length in bytes.
size_t NormaliseText(char *text);

// How a pane's save meets what only the user can decide: a file that another program changed
// since the pane was loaded, and characters the file cannot store.
enum SaveAsking {
    kSaveAsking,   // asks whether to write over the file; names the characters
    kSaveQuietly,  // leaves such a pane unsaved (36 or 37) without a word
};

// Saves a pane when its text was changed, replacing its file in one step; an unread pane is
// never saved. A cleared day that had a file keeps a file of zero length; a cleared day that
// had none gets none; a file that already holds the text is left as it is. A file changed
// elsewhere since the load is written over only on the user's Yes; No shows the stored text
// instead, Cancel gives 36. Characters without a Shift-JIS form give 37, the text kept.
StatusCode SaveChangedPane(DayNumber weekStart, int pane, SaveAsking asking = kSaveAsking);

// Saves the focused pane when its text was changed. A failed save is told at once, with the day
// and why; it leaves the text in the field, still marked as changed, so that the next save tries
// again.
void SavePaneIfChanged();

// Saves every changed pane of the week. All panes are tried; the result is the first failure.
StatusCode SaveWeek(DayNumber weekStart);
// The same, and failed writes are told at once in one message naming each day and why; they
// then give 37 (told), or 36 when a question about another pane was cancelled.
StatusCode SaveWeekAndTell(DayNumber weekStart);
