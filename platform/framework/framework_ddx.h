#pragma once
#include <windows.h>
#include "framework_string.h"
#include "framework_window.h"

class CDialog;

// The state of one data exchange (CDialog::UpdateData). The DDX_ and DDV_ calls of a
// DoDataExchange run in order; after a failed field the rest are skipped.
class CDataExchange {
public:
    CDataExchange(CDialog *dialog, BOOL saveAndValidate);

    HWND PrepareCtrl(int id);        // the control of a DDX call, remembered for DDV and focus
    HWND PrepareEditCtrl(int id);    // the same for an edit, selected when it fails
    // Shows the framework message for the last prepared control, puts the focus there and
    // marks the exchange failed.
    void Fail(const wchar_t *message);
    HWND LastControl() const { return lastControl; }

    BOOL m_bSaveAndValidate;         // TRUE: controls to members, with validation
    BOOL m_bFailed = FALSE;
    CDialog *m_pDlgWnd;

private:
    HWND lastControl = nullptr;
    bool lastIsEdit = false;
};

// The framework's validation texts.
inline constexpr wchar_t kPositiveIntegerText[] = L"Please enter a positive integer.";
inline constexpr wchar_t kIntegerRangeText[] = L"Please enter an integer between %1 and %2.";
inline constexpr wchar_t kMaxCharsText[] = L"Please enter no more than %1 characters.";

// Binds a control object to the control with this id.
void DDX_Control(CDataExchange *dx, int id, CWindow &control);
// Index of the checked button of the radio group that starts at firstId; -1 for none.
void DDX_Radio(CDataExchange *dx, int firstId, int &value);
// Unsigned decimal text; text that is not one gives kPositiveIntegerText.
void DDX_Text(CDataExchange *dx, int id, UINT &value);
void DDX_Text(CDataExchange *dx, int id, CString &value);
// Check box state; reading gives 0 or 1 (2 for an indeterminate three-state box).
void DDX_Check(CDataExchange *dx, int id, int &value);
// After DDX_Text of an unsigned field: minimum..maximum, else kIntegerRangeText.
void DDV_MinMaxUInt(CDataExchange *dx, UINT value, UINT minimum, UINT maximum);
// After DDX_Text of a text field: at most maxChars units, else kMaxCharsText. When filling the
// controls it limits the edit to that many units.
void DDV_MaxChars(CDataExchange *dx, const CString &value, int maxChars);

// Replaces %1, %2, ... in a framework text with the given arguments.
CString FormatFrameworkText(const wchar_t *text, const wchar_t *argument1,
                            const wchar_t *argument2 = nullptr);
