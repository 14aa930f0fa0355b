#pragma once
#include <windows.h>
#include <dlgs.h>

#include <string>

// Answers the system's file dialog from inside its own loop: once a dialog with the title is
// shown, what it proposed is kept, the name (when given) is typed into it, and the button is
// pressed. Start it with Expect before the step that opens the dialog.
class FileDialogAnswer {
public:
    void Expect(const wchar_t *dialogTitle, const std::wstring &fileName, int dialogButton)
    {
        title = dialogTitle;
        name = fileName;
        button = dialogButton;
        seen = false;
        proposed.clear();
        current = this;
        SetTimer(nullptr, 0, 50, Answer);
    }

    bool seen = false;
    std::wstring proposed;  // the file name the dialog showed

private:
    static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD)
    {
        FileDialogAnswer *self = current;
        HWND dialog = FindWindowW(MAKEINTATOM(32770), self->title.c_str());
        if (!dialog || !IsWindowVisible(dialog))
            return;
        KillTimer(nullptr, timer);
        self->seen = true;
        HWND nameBox = GetDlgItem(dialog, cmb13);
        if (!nameBox)
            nameBox = GetDlgItem(dialog, edt1);
        wchar_t text[MAX_PATH] = L"";
        GetWindowTextW(nameBox, text, MAX_PATH);
        self->proposed = text;
        if (!self->name.empty())
            SetWindowTextW(nameBox, self->name.c_str());
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(self->button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, self->button)));
    }

    static inline FileDialogAnswer *current = nullptr;
    std::wstring title;
    std::wstring name;
    int button = IDOK;
};
