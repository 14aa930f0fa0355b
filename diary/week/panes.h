#pragma once
#include <windows.h>
#include "calendar.h"
#include "day_file_stamp.h"

// The eight panes of the week view: 0 = Monday ... 6 = Sunday, 7 = weekly memo.
constexpr int kPaneCount = 8;
constexpr int kMemoPane = 7;

struct WeekPane {
    HWND textEdit;
    HWND monthLabel;
    HWND dayLabel;
    HWND weekdayLabel;
    bool unread;          // its day file was there but could not be read as text at the load
    DayFileStamp stored;  // what its day file held at the load or the diary's last save of it
    StatusCode saveStatus;  // of its last save; 0 once it saved or was loaded
    DWORD saveError;        // the system's error of a failed save, when it gave one
    bool fullTold;          // the user heard that the pane holds all it can
};

extern WeekPane panes[kPaneCount];

// The pane whose text field this is, or -1.
int PaneOfField(HWND field);

bool CreatePanes();
void LayoutPanes();
bool FillWeekLabels(DayNumber day, bool memo);
void MarkPane(HWND field);
void UnmarkPane(HWND field);
void CycleDayColor(int pane);
void RefreshDayLabels(int pane);
void DrawMoreMarker(int pane);
void EraseMoreMarker(int pane);
void UpdateMoreMarker(int pane);
void UpdateTitle(DayNumber day, DayNumber weekStart);

// Destroys every pane window and clears the table.
void DestroyPanes();
void ShowPaneFields(bool show);
// Holds back the drawing of the week view while a week is put into it; DrawHeldPanes lets it
// draw again, and the next paint draws each pane once with its new week, with whatever else
// was waiting to be drawn when the hold began. The caption is not drawn while held.
void HoldPaneDrawing();
void DrawHeldPanes();

// The day (0-6) whose day or weekday label this is, or -1.
int PaneOfDayLabel(HWND label);
// The text colour of a day or weekday label of panes 0-6; false for any other window or for a
// colour state outside 0-2.
bool DayLabelTextColor(HWND label, COLORREF *color);
// Today's border around a day label.
void SetDayLabelBorder(int pane, bool on);
// Redraws or erases the more-text marker of every pane (small screens only).
void UpdateAllMoreMarkers();
