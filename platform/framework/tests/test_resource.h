#pragma once

// Dialog templates of the framework tests.
#define IDD_FIELDS 100
#define IDD_LIFECYCLE 101
#define IDD_CAPTION_OK 102
#define IDD_ANIMATION 103
#define IDD_MISSING 199

// Controls of IDD_FIELDS.
#define IDC_KIND_DATE 1025
#define IDC_YEAR 1028
#define IDC_MONTH 1029
#define IDC_KIND_AFTER 1027
#define IDC_AFTER 1036
#define IDC_KIND_REPEAT 1030
#define IDC_CHOICE 1070
#define IDC_MESSAGE 1040
#define IDC_SOUND 1056
#define IDC_LIST 1069

// Controls of IDD_ANIMATION.
#define IDC_CLIP 1003

// Commands the lifecycle dialog posts to itself.
#define IDC_POSTED 102

// A short clip for the animation control.
#define IDR_CLIP 200

// The dialogs' icon.
#define IDI_TEST 128
