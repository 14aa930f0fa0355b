/*
 * Formats an alarm's time and its action columns as display text. The stored type of the record
 * selects the wording, and a record that does not read is shown through its raw entries before its
 * type is looked at. No function here changes the record.
 */
#include "record_texts.h"
#include "entries.h"
#include "local_times.h"

#include <cstdio>

namespace {

// Indexed by WeeklyIndex, so the order must stay Monday to Sunday.
constexpr const wchar_t *kWeeklyFormats[] = {
    L"毎週月曜日%2d時%2d分", L"毎週火曜日%2d時%2d分", L"毎週水曜日%2d時%2d分",
    L"毎週木曜日%2d時%2d分", L"毎週金曜日%2d時%2d分", L"毎週土曜日%2d時%2d分",
    L"毎週日曜日%2d時%2d分",
};

} // namespace

std::wstring AlarmTimeText(const AlarmRecord &r)
{
    if (!r.Readable())
        return std::wstring(kUnreadableMark) + L" " + EntriesText(r.unreadable);
    wchar_t text[64] = L"";
    switch (r.timeType) {
    case TT_DATE:
        swprintf(text, std::size(text), L"%d年%d月%d日%d時%d分", r.year, r.month, r.day, r.hour,
                 r.minute);
        break;
    case TT_TODAY:
        swprintf(text, std::size(text), L"今日の%2d時%2d分", r.hour, r.minute);
        break;
    case TT_AFTER:
        swprintf(text, std::size(text), L"今日の%2d時%2d分から%d分後", r.hour, r.minute,
                 r.afterMinutes);
        break;
    case TT_DAILY:
        swprintf(text, std::size(text), L"毎日%2d時%2d分", r.hour, r.minute);
        break;
    // A type that is neither listed above nor weekly leaves the text empty.
    default:
        if (IsWeekly(r.timeType))
            swprintf(text, std::size(text), kWeeklyFormats[WeeklyIndex(r.timeType)], r.hour,
                     r.minute);
        break;
    }
    return text;
}

std::wstring DateTimeText(time_t time)
{
    tm fields;
    wchar_t text[64] = L"";
    // The format repeats the TT_DATE one in AlarmTimeText, so both must change together. A time
    // without local fields gives an empty text.
    if (LocalFields(time, &fields))
        swprintf(text, std::size(text), L"%d年%d月%d日%d時%d分", fields.tm_year + 1900,
                 fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min);
    return text;
}

std::wstring FlagMark(int32_t flag)
{
    return flag == 1 ? L"○" : L"";
}

std::wstring FlaggedText(int32_t flag, const std::wstring &text)
{
    return flag == 1 ? text : std::wstring();
}
