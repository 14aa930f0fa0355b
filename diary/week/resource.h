#pragma once

// Icon, menu, accelerator table and command-bar images of the main window.
#define IDI_DIARY 111
#define IDR_MAIN_MENU 101
#define IDR_ACCELERATORS 128
#define IDB_CALENDAR 106
#define IDB_NEXT_WEEK 107
#define IDB_PREVIOUS_WEEK 108
#define IDB_TODAY 110
#define IDB_NEXT_MONTH 113
#define IDB_PREVIOUS_MONTH 114

// The command bar's child identifier.
#define IDC_COMMAND_BAR 1

// Commands: file.
#define IDM_EXPORT_WEEK 40005
#define IDM_OPEN_LINK 40046
#define IDM_BULK_ENTRY 40007
#define IDM_SEARCH 40050
#define IDM_CALENDAR 40008
#define IDM_MONTH_VIEW 40056
#define IDM_EXIT 40009

// Commands: edit.
#define IDM_UNDO 40010
#define IDM_CUT 40012
#define IDM_COPY 40013
#define IDM_PASTE 40014
#define IDM_DELETE 40015
#define IDM_SELECT_ALL 40016
#define IDM_TO_HALF_WIDTH 40017

// Commands: date.
#define IDM_NEXT_YEAR 40018
#define IDM_PREVIOUS_YEAR 40019
#define IDM_NEXT_MONTH 40043
#define IDM_PREVIOUS_MONTH 40044
#define IDM_NEXT_WEEK 40020
#define IDM_PREVIOUS_WEEK 40021
#define IDM_TODAY 40022
// Not a command of the window: the week refresh that keeps the current day.
#define IDM_REFRESH_WEEK 40023

// Commands: settings.
#define IDM_ALARM_FROM_TEXT 40029
#define IDM_INTERVAL_ALARM 40041
#define IDM_START_ALARM 40049
#define IDM_CARRY_OVER_SETTINGS 40042
#define IDM_FONT 40036
#define IDM_LOCK_SETTINGS 40038

// Commands: help, and the double tap in a text field.
#define IDM_HELP_CONTENTS 40048
#define IDM_ABOUT 40040
#define IDM_ALARM_REQUEST 40039

// Timer of the day-change check.
#define IDT_DAY_CHANGE 900
