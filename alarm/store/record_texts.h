#pragma once
#include "record.h"

#include <ctime>
#include <string>

// The texts of an alarm's row in the list: its time, and the columns of its actions. A record
// that does not read shows kUnreadableMark and its stored entries as its time.
inline constexpr wchar_t kUnreadableMark[] = L"読めない記録:";
std::wstring AlarmTimeText(const AlarmRecord &record);
// A local time as the list shows a date alarm: "2002年4月3日12時30分".
std::wstring DateTimeText(time_t time);
std::wstring FlagMark(int32_t flag);                      // "○" when the flag is 1
std::wstring FlaggedText(int32_t flag, const std::wstring &text); // the text when the flag is 1
