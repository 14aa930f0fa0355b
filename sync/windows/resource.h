#pragma once

// Dialogs
#define IDD_COPY 129
#define IDD_COMPARE 133
#define IDD_CONDITIONS 134

// Conditions dialog controls
#define IDC_PERIOD_FROM 1000
#define IDC_PERIOD_TO 1001
#define IDC_DAYS 1002
#define IDC_PERIOD_CHECK 1009
#define IDC_DAYS_CHECK 1010
#define IDC_BACKUP_LABEL 1011
#define IDC_BACKUP_FOLDER 1012
#define IDC_CALENDAR_CHECK 1013

// Compare dialog controls
#define IDC_PC_PATH 1004
#define IDC_DEVICE_PATH 1005
#define IDC_PC_TIME 1006
#define IDC_DEVICE_TIME 1007

// Copy dialog controls
#define IDC_ANIMATION 1003

// Commands the dialogs post themselves
#define IDM_COPY_START 101
#define IDM_PASS_START 102
#define IDM_COPY_DONE 103
