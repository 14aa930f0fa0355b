/*
 * Numbers that tie the code to the dialog templates, the icon and the controls; a control's number
 * has to be unique only within its own dialog.
 */
#pragma once

// Dialog templates
#define IDD_ALARM_LIST 102
#define IDD_ALARM_TIME 131
#define IDD_ALARM_ACTION 135

// Icons
#define IDI_ALARM 128

// List dialog controls
#define IDC_ALARM_LIST 1069
#define IDC_ALARM_NEW 1049
#define IDC_ALARM_CHANGE 1050
#define IDC_ALARM_DELETE 1051

// Time dialog controls
#define IDC_KIND_DATE 1025
#define IDC_KIND_AFTER 1027
#define IDC_KIND_REPEAT 1030
#define IDC_YEAR 1028
#define IDC_MONTH 1029
#define IDC_DAY 1031
#define IDC_HOUR 1032
#define IDC_MINUTE 1033
#define IDC_AFTER_MINUTES 1036
#define IDC_REPEAT_CHOICE 1070
#define IDC_REPEAT_HOUR 1039
#define IDC_REPEAT_MINUTE 1040
#define IDC_ACTIONS 1052

// Action dialog controls
#define IDC_SOUND 1056
#define IDC_LIGHT 1057
#define IDC_SHOW_MESSAGE 1058
// Shares 1040 with IDC_REPEAT_MINUTE; the two stay apart because each is looked up in its own
// dialog.
#define IDC_MESSAGE 1040
#define IDC_EXECUTE 1059
#define IDC_PROGRAM 1042
#define IDC_BROWSE 1016
