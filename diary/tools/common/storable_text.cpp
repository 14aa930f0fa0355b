/*
 * Checks a text before it is stored and reports the characters that stand in the way.
 */
#include "storable_text.h"
#include "messages.h"

#include "shift_jis.h"

#include <cwchar>
#include <iterator>

bool CheckStorableText(HWND owner, const wchar_t *text, const wchar_t *what)
{
    wchar_t names[32];
    if (NameUnstorableCharacters(text, -1, names, std::size(names)) == 0)
        return true;
    wchar_t detail[128];
    // At most 80 + 2 + 31 characters, so the detail fits its buffer.
    swprintf(detail, std::size(detail), L"%.80ls: %ls", what, names);
    ReportStatus(owner, kStatusUnstorableText, detail);
    return false;
}
