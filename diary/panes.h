#pragma once
#include <windows.h>
#include "calendar.h"

// The eight panes of the week view: 0 = Monday ... 6 = Sunday, 7 = weekly memo.
constexpr int kPaneCount = 8;
constexpr int kMemoPane = 7;

struct WeekPane {
    HWND textEdit;
    HWND monthLabel;
    HWND dayLabel;
    HWND weekdayLabel;
};

extern WeekPane panes[kPaneCount];

// The pane whose text field this is, or -1.
int PaneOfField(HWND field);

HFONT CreateDiaryFont(int sizeClass, int weightClass, int underline, int italic, const wchar_t *faceName);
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
