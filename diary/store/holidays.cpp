#include "holidays.h"

#include <cstdint>

namespace {

enum RuleKind : uint8_t {
    kFixedDay,        // value = day of month
    kNthMonday,       // value = which Monday of the month
    kVernalEquinox,
    kAutumnalEquinox,
    kSubstituteNextDay,      // the day after a holiday on a Sunday
    kSubstituteNextWorkday,  // the first day after a holiday on a Sunday that is no holiday
    kBetweenHolidays,        // a weekday whose day before and day after are holidays
};

constexpr uint16_t kOpen = 0xffff;

struct HolidayRule {
    uint16_t firstYear;
    uint16_t lastYear;
    uint8_t month;  // 0 for the rest-day rules, which apply in every month
    RuleKind kind;
    uint8_t value;
};

// The law year by year. Years before 1993 are kept where a rule began earlier; the diary shows
// no earlier day.
constexpr HolidayRule kHolidayRules[] = {
    {1949, kOpen, 1, kFixedDay, 1},         // 元日
    {1949, 1999, 1, kFixedDay, 15},         // 成人の日
    {2000, kOpen, 1, kNthMonday, 2},
    {1967, kOpen, 2, kFixedDay, 11},        // 建国記念の日
    {2020, kOpen, 2, kFixedDay, 23},        // 天皇誕生日
    {1949, kOpen, 3, kVernalEquinox, 0},    // 春分の日
    {1949, kOpen, 4, kFixedDay, 29},        // みどりの日, 昭和の日 from 2007
    {1949, kOpen, 5, kFixedDay, 3},         // 憲法記念日
    {2007, kOpen, 5, kFixedDay, 4},         // みどりの日
    {1949, kOpen, 5, kFixedDay, 5},         // こどもの日
    {1996, 2002, 7, kFixedDay, 20},         // 海の日
    {2003, 2019, 7, kNthMonday, 3},
    {2020, 2020, 7, kFixedDay, 23},         // moved for the games of 2020
    {2021, 2021, 7, kFixedDay, 22},         // and again for their postponement
    {2022, kOpen, 7, kNthMonday, 3},
    {2016, 2019, 8, kFixedDay, 11},         // 山の日
    {2020, 2020, 8, kFixedDay, 10},
    {2021, 2021, 8, kFixedDay, 8},
    {2022, kOpen, 8, kFixedDay, 11},
    {1966, 2002, 9, kFixedDay, 15},         // 敬老の日
    {2003, kOpen, 9, kNthMonday, 3},
    {1949, kOpen, 9, kAutumnalEquinox, 0},  // 秋分の日
    {1966, 1999, 10, kFixedDay, 10},        // 体育の日, スポーツの日 from 2020
    {2000, 2019, 10, kNthMonday, 2},
    {2020, 2020, 7, kFixedDay, 24},
    {2021, 2021, 7, kFixedDay, 23},
    {2022, kOpen, 10, kNthMonday, 2},
    {1948, kOpen, 11, kFixedDay, 3},        // 文化の日
    {1948, kOpen, 11, kFixedDay, 23},       // 勤労感謝の日
    {1989, 2018, 12, kFixedDay, 23},        // 天皇誕生日
    {1993, 1993, 6, kFixedDay, 9},          // 皇太子徳仁親王の結婚の儀
    {2019, 2019, 5, kFixedDay, 1},          // 天皇の即位の日
    {2019, 2019, 10, kFixedDay, 22},        // 即位礼正殿の儀
    {1973, 2006, 0, kSubstituteNextDay, 0},
    {2007, kOpen, 0, kSubstituteNextWorkday, 0},
    {1986, kOpen, 0, kBetweenHolidays, 0},
};

struct Date {
    int year;
    int month;
    int day;
};

Date DayBefore(Date date)
{
    if (date.day > 1)
        return {date.year, date.month, date.day - 1};
    if (date.month > 1)
        return {date.year, date.month - 1, DaysInMonth(date.year, date.month - 1)};
    return {date.year - 1, 12, 31};
}

Date DayAfter(Date date)
{
    if (date.day < DaysInMonth(date.year, date.month))
        return {date.year, date.month, date.day + 1};
    if (date.month < 12)
        return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

bool IsSunday(Date date)
{
    return WeekdayOf(date.year, date.month, date.day) == 0;
}

bool AppliesIn(const HolidayRule &rule, int year)
{
    return year >= rule.firstYear && year <= rule.lastYear;
}

bool RuleNamesDay(const HolidayRule &rule, Date date)
{
    switch (rule.kind) {
    case kFixedDay:
        return date.day == rule.value;
    case kNthMonday:
        return date.day == SecondMonday(date.year, date.month) + 7 * (rule.value - 2);
    case kVernalEquinox:
        return date.day == VernalEquinoxDay(date.year);
    case kAutumnalEquinox:
        return date.day == AutumnalEquinoxDay(date.year);
    default:
        return false;
    }
}

// A holiday of the law itself, not a rest day that follows from the others.
bool IsNationalHoliday(Date date)
{
    for (const HolidayRule &rule : kHolidayRules) {
        if (rule.month == date.month && AppliesIn(rule, date.year) && RuleNamesDay(rule, date))
            return true;
    }
    return false;
}

bool IsRestDay(const HolidayRule &rule, Date date)
{
    switch (rule.kind) {
    case kSubstituteNextDay: {
        Date before = DayBefore(date);
        return IsNationalHoliday(before) && IsSunday(before);
    }
    case kSubstituteNextWorkday:
        // The first day after the holiday on a Sunday that is no holiday itself.
        for (Date before = DayBefore(date); IsNationalHoliday(before); before = DayBefore(before)) {
            if (IsSunday(before))
                return true;
        }
        return false;
    case kBetweenHolidays:
        return !IsSunday(date) && IsNationalHoliday(DayBefore(date)) &&
               IsNationalHoliday(DayAfter(date));
    default:
        return false;
    }
}

} // namespace

int SecondMonday(int year, int month)
{
    static constexpr int kByFirstWeekday[7] = {9, 8, 14, 13, 12, 11, 10};
    return kByFirstWeekday[WeekdayOf(year, month, 1)];
}

int VernalEquinoxDay(int year)
{
    int n = year - 1980;
    return static_cast<int>(20.8431 + 0.242194 * n - n / 4);
}

int AutumnalEquinoxDay(int year)
{
    int n = year - 1980;
    return static_cast<int>(23.2488 + 0.242194 * n - n / 4);
}

bool IsHoliday(int year, int month, int day)
{
    Date date{year, month, day};
    if (IsNationalHoliday(date))
        return true;
    for (const HolidayRule &rule : kHolidayRules) {
        if (rule.month == 0 && AppliesIn(rule, year) && IsRestDay(rule, date))
            return true;
    }
    return false;
}

DayClass ClassifyDay(const DiaryDate &date, bool hasEntry, bool *carry)
{
    if (IsHoliday(date.year, date.month, date.day)) {
        *carry = date.weekday == 0;
        return hasEntry ? kHolidayOrSundayWithEntry : kHolidayOrSunday;
    }
    if (date.weekday == 0)
        return hasEntry ? kHolidayOrSundayWithEntry : kHolidayOrSunday;
    if (date.weekday == 6)
        return hasEntry ? kSaturdayWithEntry : kSaturday;
    if (date.weekday == 1 && *carry) {
        *carry = false;
        return hasEntry ? kHolidayOrSundayWithEntry : kHolidayOrSunday;
    }
    return hasEntry ? kWeekdayWithEntry : kWeekday;
}
