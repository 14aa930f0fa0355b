#pragma once
#include <windows.h>
#include <commctrl.h>
#include "framework_window.h"

// Wrappers of the common controls placed in dialog templates; bind them with DDX_Control.

class CComboBox : public CWindow {
public:
    int AddString(const wchar_t *text);   // index of the new entry, CB_ERR on failure
    int SetCurSel(int index);             // CB_ERR when index is -1 or out of range
    int GetCurSel() const;                // CB_ERR when nothing is selected
    int GetCount() const;
};

// A report-style list view.
class CListView : public CWindow {
public:
    // format: LVCFMT_LEFT / LVCFMT_CENTER / LVCFMT_RIGHT; width in pixels. -1 on failure.
    int InsertColumn(int column, const wchar_t *heading, int format, int width);
    int InsertItem(int item, const wchar_t *text);       // index of the new row, -1 on failure
    BOOL SetItemText(int item, int subItem, const wchar_t *text);
    CString GetItemText(int item, int subItem) const;
    BOOL DeleteItem(int item);
    int GetNextItem(int start, UINT flags) const;         // e.g. (-1, LVNI_SELECTED); -1: none
    int GetItemCount() const;
    BOOL SetItemState(int item, UINT state, UINT mask);   // e.g. select a row
};

// An animation control (ANIMATE_CLASS) playing an AVI clip.
class CAnimateCtrl : public CWindow {
public:
    BOOL Open(const wchar_t *fileName);   // a clip file; plays at once with ACS_AUTOPLAY
    BOOL Open(UINT resourceId);           // a clip of the program's "AVI" resources
    BOOL Play(UINT from = 0, UINT to = 0xFFFF, UINT repeat = UINT(-1));
    BOOL Stop();
    BOOL Close();
};

// Registers the common control classes the dialogs use (list view, animation). Dialogs call it
// before they are created; programs need not.
void EnsureCommonControls();
