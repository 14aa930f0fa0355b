#include "changed_text.h"

#include <cwchar>
#include <iterator>

bool SetChangedText(HWND control, const wchar_t *text)
{
    // Labels and captions: a text that fills the buffer may have been cut, so it is set again.
    wchar_t shown[80];
    int length = GetWindowTextW(control, shown, static_cast<int>(std::size(shown)));
    if (length < static_cast<int>(std::size(shown)) - 1 && wcscmp(shown, text) == 0)
        return false;
    SetWindowTextW(control, text);
    return true;
}

bool SetChangedFont(HWND control, HFONT font)
{
    if (reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)) == font)
        return false;
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return true;
}
