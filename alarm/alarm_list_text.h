#pragma once
#include "alarm_record.h"

#include <string>

// The texts of an alarm's row in the list: its time, and the columns of its actions.
std::wstring AlarmTimeText(const AlarmRecord &record);
std::wstring FlagMark(int32_t flag);                      // "○" when the flag is 1
std::wstring FlaggedText(int32_t flag, const std::wstring &text); // the text when the flag is 1
