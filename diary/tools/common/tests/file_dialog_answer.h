#pragma once
#include <windows.h>
#include <dlgs.h>

#include <functional>
#include <string>

// Answers the system's file dialog from inside its own loop: once a dialog with the title is
// shown, what it proposed is kept, whenShown (when set) runs, the name (when given) is typed
// into it, and the button is pressed. Start it with Expect before the step that opens the
// dialog; a dialog that never came is no longer waited for once the answer goes.
class FileDialogAnswer {
public:
    FileDialogAnswer() = default;
    ~FileDialogAnswer() { Stop(); }
    FileDialogAnswer(const FileDialogAnswer &) = delete;
    FileDialogAnswer &operator=(const FileDialogAnswer &) = delete;

    void Expect(const wchar_t *dialogTitle, const std::wstring &fileName, int dialogButton)
    {
        Stop();
        title = dialogTitle;
        name = fileName;
        button = dialogButton;
        seen = false;
        proposed.clear();
        current = this;
        timer = SetTimer(nullptr, 0, 50, Answer);
    }

    bool seen = false;
    std::wstring proposed;  // the file name the dialog showed
    std::function<void()> whenShown;

private:
    void Stop()
    {
        if (timer)
            KillTimer(nullptr, timer);
        timer = 0;
        if (current == this)
            current = nullptr;
    }

    static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD)
    {
        FileDialogAnswer *self = current;
        if (!self)
            return;
        HWND dialog = FindWindowW(MAKEINTATOM(32770), self->title.c_str());
        if (!dialog || !IsWindowVisible(dialog))
            return;
        self->Stop();
        self->seen = true;
        if (self->whenShown)
            self->whenShown();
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
    UINT_PTR timer = 0;
    std::wstring title;
    std::wstring name;
    int button = IDOK;
};
