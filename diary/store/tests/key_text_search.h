#pragma once
#include "device_testing.h"

#include <string>

// True when the bytes hold the text as UTF-16LE or as Shift-JIS.
inline bool BytesHoldText(const std::string &bytes, const std::wstring &text)
{
    std::string utf16(reinterpret_cast<const char *>(text.data()), text.size() * sizeof(wchar_t));
    return bytes.find(utf16) != std::string::npos || bytes.find(ToShiftJis(text)) != std::string::npos;
}
