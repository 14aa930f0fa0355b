/*
 * Reads an edit control's whole text into a scratch buffer and copies the selected part out of it.
 */
#include "selection_text.h"
#include "file_buffer.h"

#include <cwchar>

bool GetSelectionText(HWND edit, wchar_t *buffer, size_t capacity)
{
    buffer[0] = L'\0';
    DWORD start = 0;
    DWORD end = 0;
    // The pointers receive full 32-bit positions, while the message's return value has only 16
    // bits for each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (start == end)
        return false;
    int length = GetWindowTextLengthW(edit);
    ScratchBuffer text;
    if (text.Reserve((static_cast<size_t>(length) + 1) * sizeof(wchar_t)) != kStatusOk)
        return false;
    DWORD copied = static_cast<DWORD>(GetWindowTextW(edit, text.Chars(), length + 1));
    // Keeps the copy within the characters actually read.
    if (end > copied)
        end = copied;
    if (start < end && end - start < capacity - 1) {
        wmemcpy(buffer, text.Chars() + start, end - start);
        buffer[end - start] = L'\0';
    }
    return true;
}
