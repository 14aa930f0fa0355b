#pragma once
// Resource ids of the setup program.

// Dialogs
#define IDD_SETUP 102

// Icons
#define IDI_SETUP 128

// Controls of the setup dialog
#define IDC_RECORD_FOLDER 1000   // "はい": record the folder and point the help pages at it
#define IDC_FOLDER 1002          // the install folder

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
