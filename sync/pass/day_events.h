#pragma once
#include <string>
#include <string_view>
#include <vector>

// What a calendar on the PC shows of one day's text: a line that begins with a time ("12:30 会議",
// "9:00-10:30 打合せ", in full-width digits too) is an event at that time; the other lines
// together are one event of the whole day.
struct DayEvent {
    bool timed = false;
    int startMinute = 0;       // minutes after midnight, for a timed event
    int endMinute = 0;         // may pass 24:00 when the event ends the next day
    std::wstring summary;      // the line's text after the time; the first line of an all-day event
    std::wstring description;  // the whole text of an all-day event; empty for a timed one
    int place = 0;             // 0 for the all-day event, 1, 2 ... for timed ones in line order
};

// A line's leading time: "H:MM" or "HH:MM", optionally "-" or "〜" and an end time, then a blank,
// the line's end or a character that cannot continue a Latin word ("12:30会議"). Digits and the
// colon may be full-width.
struct LineTime {
    int startMinute = 0;
    int endMinute = 0; // an hour after the start when the line gives no end
    size_t textStart = 0;
};
bool ReadLineTime(std::wstring_view line, LineTime *time);

// The events of a day's text, timed ones first in line order, then the all-day one (when any
// other line has text). Lines break at CR LF, a lone LF or a lone CR.
std::vector<DayEvent> EventsOfDay(std::wstring_view text);
