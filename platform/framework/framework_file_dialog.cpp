/*
 * Prepares an OPENFILENAMEW and shows the system's open dialog with it. The constructor points
 * m_ofn at the object's own buffers, DoModal lets the dialog write the choice into path, and
 * GetPathName copies it out, so the object must stay in place while m_ofn is in use.
 */
#include "framework_file_dialog.h"
#include <iterator>
#include <cwchar>

CFileDialog::CFileDialog(const wchar_t *defaultExt, const wchar_t *fileName, DWORD flags,
                         const wchar_t *filter, CWindow *parent)
    : defaultExtension(defaultExt)
{
    if (fileName)
        wcsncpy_s(path, fileName, _TRUNCATE);
    if (filter) {
        // "text|pattern|...|" becomes the double-zero-terminated list the dialog reads.
        wcsncpy_s(filterText, filter, _TRUNCATE);
        for (wchar_t &unit : filterText)
            if (unit == L'|')
                unit = L'\0';
        // A filter cut off at the end of the buffer still gets its double zero here.
        filterText[std::size(filterText) - 1] = L'\0';
        filterText[std::size(filterText) - 2] = L'\0';
    }
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
    m_ofn.lpstrFilter = filter ? filterText : nullptr;
    m_ofn.lpstrFile = path;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(path));
    m_ofn.lpstrDefExt = defaultExt ? static_cast<const wchar_t *>(defaultExtension) : nullptr;
    m_ofn.Flags = flags | OFN_EXPLORER | OFN_ENABLESIZING;
}

INT_PTR CFileDialog::DoModal()
{
    // Cancelling and a failure of the dialog both give IDCANCEL.
    return GetOpenFileNameW(&m_ofn) ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const
{
    return CString(path);
}
