#pragma once
#include <windows.h>
#include <commdlg.h>
#include "framework_string.h"
#include "framework_window.h"

// The common open-file dialog. m_ofn may be adjusted (for example lpstrTitle) before DoModal.
class CFileDialog {
public:
    // defaultExt without the dot; fileName: the initial name or null; filter: the usual
    // "text|pattern|...|" form or null; flags: OFN_... added to the framework's own.
    CFileDialog(const wchar_t *defaultExt, const wchar_t *fileName, DWORD flags,
                const wchar_t *filter, CWindow *parent = nullptr);

    INT_PTR DoModal();                 // IDOK when a file was chosen, else IDCANCEL
    CString GetPathName() const;       // the chosen full path

    OPENFILENAMEW m_ofn{};

private:
    wchar_t path[MAX_PATH]{};
    wchar_t filterText[MAX_PATH]{};
    CString defaultExtension;
};
