/*
 * Builds one iCalendar text from the day files in the PC folder and replaces the calendar file
 * with it. KeepDayCalendar decides whether that is needed, WriteDayCalendar lists, sorts and reads
 * the day files, and CalendarText turns each one's events into calendar entries. The text is
 * complete in memory before the write begins, so reading problems cost single days and only the
 * write itself yields an error.
 */
#include "day_calendar.h"
#include "day_events.h"
#include "icalendar_text.h"
#include "summary.h"
#include "pc_files.h"
#include "shift_jis.h"
#include "engine.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr ULONGLONG kTicksPerMinute = 60ULL * 10000000ULL;

// The day at midnight plus the minutes, as a calendar time.
SYSTEMTIME MinutesAfter(const SYSTEMTIME &day, int minutes)
{
    // The sum is made in FILETIME ticks of 100 ns so that days, months and years carry over: 1500
    // minutes after 31 January is 01:00 on 1 February. No time zone is applied, so a local day
    // stays local.
    SYSTEMTIME midnight = day;
    midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
    FILETIME ticks;
    SystemTimeToFileTime(&midnight, &ticks);
    ULARGE_INTEGER value{{ticks.dwLowDateTime, ticks.dwHighDateTime}};
    value.QuadPart += static_cast<ULONGLONG>(minutes) * kTicksPerMinute;
    ticks = {value.LowPart, value.HighPart};
    SYSTEMTIME result;
    FileTimeToSystemTime(&ticks, &result);
    return result;
}

std::string UidOf(const SYSTEMTIME &day, int place)
{
    // The place is 0 for the all-day event and counts from 1 for timed ones, so the events of one
    // day get different UIDs; across days the date keeps them apart.
    return DateValue(day) + "-" + std::to_string(place) + "@vemo";
}

void AppendEvent(std::string &out, const DayText &day, const DayEvent &event)
{
    // Both stamps come from the day file's last write, not from the moment the calendar is built.
    std::string stamp = UtcTimeValue(day.written);
    AppendContentLine(out, "BEGIN", "VEVENT");
    AppendContentLine(out, "UID", UidOf(day.day, event.place));
    AppendContentLine(out, "DTSTAMP", stamp);
    AppendContentLine(out, "LAST-MODIFIED", stamp);
    if (event.timed) {
        AppendContentLine(out, "DTSTART", LocalTimeValue(MinutesAfter(day.day, event.startMinute)));
        AppendContentLine(out, "DTEND", LocalTimeValue(MinutesAfter(day.day, event.endMinute)));
    } else {
        AppendContentLine(out, "DTSTART;VALUE=DATE", DateValue(day.day));
        // In iCalendar DTEND is exclusive, so an event of one whole day ends on the date of the
        // next day.
        AppendContentLine(out, "DTEND;VALUE=DATE", DateValue(MinutesAfter(day.day, 24 * 60)));
    }
    AppendContentLine(out, "SUMMARY", EscapedText(event.summary));
    if (!event.description.empty())
        AppendContentLine(out, "DESCRIPTION", EscapedText(event.description));
    AppendContentLine(out, "END", "VEVENT");
}

bool IsDigit(wchar_t c)
{
    // Only ASCII digits count, unlike in the day's text, because std::stoi reads the characters
    // that pass here.
    return c >= L'0' && c <= L'9';
}

} // namespace

bool DayOfFileName(const std::wstring &name, SYSTEMTIME *day)
{
    if (name.size() != 12 || !std::all_of(name.begin(), name.begin() + 8, IsDigit) ||
        _wcsicmp(name.c_str() + 8, L".dat") != 0)
        return false;
    // The eight digits checked above cannot make stoi throw, and 99999999 still fits an int.
    // 20240131 splits into 2024, 1 and 31.
    int number = std::stoi(name.substr(0, 8));
    // The zeroed fields that are not set below, the weekday among them, stay equal for equal
    // dates; WriteDayCalendar relies on this when it compares days with memcmp.
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(number / 10000);
    date.wMonth = static_cast<WORD>(number / 100 % 100);
    date.wDay = static_cast<WORD>(number % 100);
    FILETIME check;
    // The conversion serves as the check of the date: it fails for 20230229 or month 13. FILETIME
    // counts from 1601, hence the lower limit.
    if (date.wYear < 1601 || !SystemTimeToFileTime(&date, &check))
        return false;
    *day = date;
    return true;
}

std::string CalendarText(const std::vector<DayText> &days)
{
    std::string out;
    AppendContentLine(out, "BEGIN", "VCALENDAR");
    AppendContentLine(out, "VERSION", "2.0");
    AppendContentLine(out, "PRODID", "-//Vemo//Trunvo//JA");
    AppendContentLine(out, "CALSCALE", "GREGORIAN");
    AppendContentLine(out, "X-WR-CALNAME", "Vemo");
    for (const DayText &day : days) {
        for (const DayEvent &event : EventsOfDay(day.text))
            AppendEvent(out, day, event);
    }
    AppendContentLine(out, "END", "VCALENDAR");
    return out;
}

DWORD WriteDayCalendar(FileSide &pc, const std::wstring &pcFolder)
{
    std::vector<ListedFile> listed = pc.List(NamePath(pcFolder, L"*.dat"));
    // Ignoring case puts the names of one day next to each other, so the duplicate check below
    // need only look at the last day kept. For names of eight digits this is also date order.
    std::sort(listed.begin(), listed.end(),
              [](const ListedFile &a, const ListedFile &b) { return _wcsicmp(a.name.c_str(), b.name.c_str()) < 0; });
    std::vector<DayText> days;
    for (const ListedFile &file : listed) {
        DayText day;
        if (!DayOfFileName(file.name, &day.day))
            continue;
        // Two names of one day (letter case on a case-sensitive PC) give one day only.
        if (!days.empty() && memcmp(&days.back().day, &day.day, sizeof day.day) == 0)
            continue;
        std::string bytes;
        // A day that fails here is not added, so a second name of the same date can still take its
        // place.
        if (pc.ReadWhole(NamePath(pcFolder, file.name), &bytes, [] { return true; }) != ERROR_SUCCESS ||
            !ShiftJisToWide(bytes.data(), bytes.size(), &day.text))
            continue;
        day.written = file.lastWrite;
        days.push_back(std::move(day));
    }
    std::string text = CalendarText(days);
    std::wstring path = NamePath(pcFolder, kDayCalendarName);
    RemoveLeftoverReplacements(pcFolder.c_str());
    return ReplaceWholeFile(path.c_str(), text.data(), text.size());
}

std::wstring KeepDayCalendar(const std::wstring &pcFolder, bool pcDaysChanged)
{
    PcFiles pc;
    std::wstring path = NamePath(pcFolder, kDayCalendarName);
    // An unchanged pass leaves an existing calendar file alone; a missing one is made even when no
    // day changed.
    if (!pcDaysChanged && pc.Exists(path))
        return {};
    DWORD error = WriteDayCalendar(pc, pcFolder);
    if (error == ERROR_SUCCESS)
        return {};
    return L"\nｶﾚﾝﾀﾞｰのﾌｧｲﾙ " + path + L" を書き込めませんでした（" +
           ReasonText(pc.FailureOf(path, error)) + L"）。前のﾌｧｲﾙはそのままです。";
}
