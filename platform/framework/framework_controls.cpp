/*
 * Turns the methods of the combo box, list view and animation wrappers into window messages to the
 * control in m_hWnd, and casts the result back. The wrappers keep no state of their own here, so
 * each must be bound to a window before use. EnsureCommonControls registers the list view and
 * animation classes, without which a dialog template that names them cannot be created.
 */
#include "framework_controls.h"
#include <iterator>

void EnsureCommonControls()
{
    // Set only on success, so a failed registration is tried again at the next call.
    static bool registered = false;
    if (registered)
        return;
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_LISTVIEW_CLASSES | ICC_ANIMATE_CLASS};
    registered = InitCommonControlsEx(&controls) != FALSE;
}

int CComboBox::AddString(const wchar_t *text)
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::SetCurSel(int index)
{
    // An index of -1 clears the selection and still returns CB_ERR, so that result is no failure
    // then.
    return static_cast<int>(SendMessage(CB_SETCURSEL, index));
}

int CComboBox::GetCurSel() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0));
}

int CComboBox::GetCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0));
}

int CListView::InsertColumn(int column, const wchar_t *heading, int format, int width)
{
    LVCOLUMNW info{};
    info.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    info.fmt = format;
    info.cx = width;
    // The control only reads the text here; the field is not const because the same structure also
    // serves for reading back.
    info.pszText = const_cast<wchar_t *>(heading);
    info.iSubItem = column;
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&info)));
}

int CListView::InsertItem(int item, const wchar_t *text)
{
    // iSubItem stays 0, as a row is inserted by its first column; the other columns are filled
    // with SetItemText.
    LVITEMW info{};
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.pszText = const_cast<wchar_t *>(text);
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CListView::SetItemText(int item, int subItem, const wchar_t *text)
{
    LVITEMW info{};
    info.mask = LVIF_TEXT;
    info.iItem = item;
    info.iSubItem = subItem;
    info.pszText = const_cast<wchar_t *>(text);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&info)));
}

CString CListView::GetItemText(int item, int subItem) const
{
    // Holds 1023 characters and the terminator; longer text is cut. It starts empty, so an empty
    // string is returned when the control writes nothing.
    wchar_t text[1024] = L"";
    LVITEMW info{};
    info.iSubItem = subItem;
    info.pszText = text;
    info.cchTextMax = static_cast<int>(std::size(text));
    ::SendMessageW(m_hWnd, LVM_GETITEMTEXTW, item, reinterpret_cast<LPARAM>(&info));
    return CString(text);
}

BOOL CListView::DeleteItem(int item)
{
    return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, item));
}

int CListView::GetNextItem(int start, UINT flags) const
{
    // The search begins after start, so -1 includes the first row, and passing each result back in
    // walks through the matches.
    return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETNEXTITEM, start, MAKELPARAM(flags, 0)));
}

int CListView::GetItemCount() const
{
    return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETITEMCOUNT, 0, 0));
}

BOOL CListView::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMW info{};
    info.state = state;
    // Only the bits in stateMask change, and this message needs no info.mask. To deselect, pass a
    // state of 0 with the bit set in mask.
    info.stateMask = mask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, item, reinterpret_cast<LPARAM>(&info)));
}

BOOL CAnimateCtrl::Open(const wchar_t *fileName)
{
    return static_cast<BOOL>(SendMessage(ACM_OPENW, 0, reinterpret_cast<LPARAM>(fileName)));
}

BOOL CAnimateCtrl::Open(UINT resourceId)
{
    return static_cast<BOOL>(SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)),
                                         reinterpret_cast<LPARAM>(MAKEINTRESOURCEW(resourceId))));
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat)
{
    // Both frame numbers are packed into 16 bits each. The defaults play from frame 0 to the last
    // (0xFFFF) and repeat without end (-1).
    return static_cast<BOOL>(SendMessage(ACM_PLAY, repeat, MAKELPARAM(from, to)));
}

BOOL CAnimateCtrl::Stop()
{
    return static_cast<BOOL>(SendMessage(ACM_STOP));
}

BOOL CAnimateCtrl::Close()
{
    // Opening with a null name makes the control close its clip.
    return static_cast<BOOL>(SendMessage(ACM_OPENW, 0, 0));
}
