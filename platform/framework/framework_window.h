#pragma once
#include <windows.h>
#include "framework_string.h"

// A thin wrapper of a window handle. It does not own the window: destroying the object leaves
// the window alone. Every call on a null handle fails harmlessly.
class CWindow {
public:
    CWindow() = default;
    explicit CWindow(HWND window) : m_hWnd(window) {}
    virtual ~CWindow() = default;

    HWND GetSafeHwnd() const { return m_hWnd; }
    void Attach(HWND window) { m_hWnd = window; }

    CWindow GetDlgItem(int id) const;               // the child with this id (null when none)
    void SetWindowText(const wchar_t *text);
    CString GetWindowText() const;
    void SetDlgItemText(int id, const wchar_t *text);
    CString GetDlgItemText(int id) const;
    void CheckDlgButton(int id, UINT check);         // BST_CHECKED / BST_UNCHECKED
    UINT IsDlgButtonChecked(int id) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    BOOL EnableWindow(BOOL enable = TRUE);           // the previous disabled state, as Win32
    BOOL IsWindowEnabled() const;
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    CWindow SetFocus();                              // the window that had the focus
    BOOL DestroyWindow();

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    void CenterWindow();                             // on the owner, or on the screen without one
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    void Invalidate(BOOL erase = TRUE);
    void UpdateWindow();                             // paints pending updates at once
    HICON SetIcon(HICON icon, BOOL big);             // the previous icon

    // A message box owned by this window, through the device message-box seam; a null caption
    // is the application name.
    int MessageBox(const wchar_t *text, const wchar_t *caption = nullptr, UINT type = MB_OK);

    HWND m_hWnd = nullptr;
};
