#pragma once
#include <windows.h>
#include <cstddef>

// Copies the text selected in an edit control into the buffer (capacity in characters,
// terminator included). False when nothing is selected or there is no memory for the copy. A
// selection of capacity - 1 characters or more does not fit: true with an empty buffer.
bool GetSelectionText(HWND edit, wchar_t *buffer, size_t capacity);
