#pragma once

// Dialogs
#define IDD_NOTIFICATION 101

// Controls of the notification dialog
#define IDC_NOTIFICATION_TEXT 1001
