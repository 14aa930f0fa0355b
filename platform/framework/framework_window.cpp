/*
 * Hands window operations to Win32 on the held handle, with extra code where a null handle would
 * change what the call means or where a result has to be built. The dialog-item text calls go
 * through GetDlgItem and then the plain text calls, so an unknown id ends on the null-handle path.
 * DestroyWindow is the one call here that changes the stored handle.
 */
#include "framework_window.h"
#include "framework_app.h"
#include "device_message_box.h"

CWindow CWindow::GetDlgItem(int id) const
{
    return CWindow(m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr);
}

void CWindow::SetWindowText(const wchar_t *text)
{
    ::SetWindowTextW(m_hWnd, text ? text : L"");
}

CString CWindow::GetWindowText() const
{
    if (!m_hWnd)
        return CString();
    CString text;
    // The length leaves out the terminator: a text of 5 asks for a buffer of 6. It may also be
    // larger than the real text, so the copied count sets the final size.
    int length = ::GetWindowTextLengthW(m_hWnd);
    int copied = ::GetWindowTextW(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer(copied > 0 ? copied : 0);
    return text;
}

void CWindow::SetDlgItemText(int id, const wchar_t *text)
{
    GetDlgItem(id).SetWindowText(text);
}

CString CWindow::GetDlgItemText(int id) const
{
    return GetDlgItem(id).GetWindowText();
}

void CWindow::CheckDlgButton(int id, UINT check)
{
    ::CheckDlgButton(m_hWnd, id, check);
}

UINT CWindow::IsDlgButtonChecked(int id) const
{
    return ::IsDlgButtonChecked(m_hWnd, id);
}

LRESULT CWindow::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageW(m_hWnd, id, message, wParam, lParam);
}

BOOL CWindow::EnableWindow(BOOL enable)
{
    return ::EnableWindow(m_hWnd, enable);
}

BOOL CWindow::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWindow::ShowWindow(int command)
{
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWindow::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

CWindow CWindow::SetFocus()
{
    // ::SetFocus accepts null and then takes the keyboard focus from whichever window has it, so a
    // null handle must not reach it.
    return CWindow(m_hWnd ? ::SetFocus(m_hWnd) : nullptr);
}

BOOL CWindow::DestroyWindow()
{
    // The handle is cleared only after success; a failed call leaves the wrapper attached.
    if (!m_hWnd || !::DestroyWindow(m_hWnd))
        return FALSE;
    m_hWnd = nullptr;
    return TRUE;
}

LRESULT CWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWindow::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // With a null handle PostMessageW would post to the calling thread's own queue and could
    // report success.
    return m_hWnd && ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWindow::CenterWindow()
{
    RECT window;
    if (!m_hWnd || !::GetWindowRect(m_hWnd, &window))
        return;
    RECT area;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden owner counts as none; the work area of the window's monitor is used then.
    if (!owner || !::IsWindowVisible(owner) || !::GetWindowRect(owner, &area)) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (!::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return;
        area = monitor.rcWork;
    }
    int width = window.right - window.left;
    int height = window.bottom - window.top;
    // Half of the spare room goes on each side: area 100 to 500 and width 200 give 100 + 200 / 2 =
    // 200. A window larger than the area gets a negative offset and sticks out on both sides.
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWindow::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
}

void CWindow::Invalidate(BOOL erase)
{
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWindow::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

HICON CWindow::SetIcon(HICON icon, BOOL big)
{
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, big ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

int CWindow::MessageBox(const wchar_t *text, const wchar_t *caption, UINT type)
{
    if (!caption)
        caption = GetApplication() ? GetApplication()->m_pszAppName : L"";
    return ShowDeviceMessageBox(m_hWnd, text, caption, type);
}
