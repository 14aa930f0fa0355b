/*
 * Checks the text side of schedules: generating dated lines for weekly, monthly and multi-day
 * entries, reading the date at the head of a line, and walking a work text whose dated lines go to
 * an action. Expected lines are written out in full or given by their count and both ends, with
 * cases chosen around leap years and the end of the year. The walk is observed through a recording
 * action that shares two variables with its test, one for what it received and one for the day on
 * which it must fail.
 */
#include "schedule_lines.h"
#include "diary_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Lines(ScratchBuffer &text)
{
    std::vector<std::wstring> lines;
    std::wstring all = text.Chars();
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find(L"\r\n", start);
        // A tail without CR LF is a failure, and the loop has to stop there: npos + 2 wraps round
        // to 1, so the search would start over from the second character without end.
        EXPECT_NE(end, std::wstring::npos) << "every generated line ends with CR LF";
        if (end == std::wstring::npos)
            break;
        lines.push_back(all.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// With a count of 0 the two texts are null and are not looked at.
struct Expected {
    size_t count;
    const wchar_t *first;
    const wchar_t *last;
};

void ExpectLines(ScratchBuffer &text, const Expected &expected)
{
    std::vector<std::wstring> lines = Lines(text);
    // A wrong count leaves this helper at once, so front() and back() are not called on an empty
    // vector when lines were expected.
    ASSERT_EQ(lines.size(), expected.count);
    if (expected.count > 0) {
        EXPECT_EQ(lines.front(), expected.first);
        EXPECT_EQ(lines.back(), expected.last);
    }
}

TEST(GenerateWeeklyTest, EveryWeekdayFromTheDayToTheYearEnd)
{
    // 10 May 2002 is a Friday, so a Friday entry starts on the day itself. From there to 27
    // December is 231 days, which makes 33 steps of a week and 34 lines. A Thursday entry has to
    // wait until 16 May and gets 33. The year 2004 starts on a Thursday, which gives that weekday
    // 53 lines.
    struct Case {
        DayNumber from;
        int weekday;  // 0 = Sunday
        Expected lines;
    } cases[] = {
        {DayNumberOf(2002, 5, 10), 5, {34, L"05/10 会議", L"12/27 会議"}},  // on the weekday
        {DayNumberOf(2002, 5, 10), 4, {33, L"05/16 会議", L"12/26 会議"}},  // after it
        {DayNumberOf(2002, 5, 10), 6, {34, L"05/11 会議", L"12/28 会議"}},
        {DayNumberOf(2002, 12, 29), 0, {1, L"12/29 会議", L"12/29 会議"}},  // a Sunday
        {DayNumberOf(2002, 12, 29), 1, {1, L"12/30 会議", L"12/30 会議"}},
        {DayNumberOf(2002, 12, 29), 6, {0, nullptr, nullptr}},  // next Saturday is in 2003
        {DayNumberOf(2004, 1, 1), 4, {53, L"01/01 会議", L"12/30 会議"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " weekday " << c.weekday);
        ScratchBuffer lines;
        ASSERT_EQ(GenerateWeekly(c.from, c.weekday, L"会議", lines), kStatusOk);
        ExpectLines(lines, c.lines);
    }
}

TEST(GenerateMonthlyTest, MonthsWithoutTheDayAreSkipped)
{
    // The start month counts only if its day has not passed: from 10 May, day 5 begins in June,
    // while from 5 May it begins in May. A short month is left out and not moved to its last day.
    // February takes a 29 in 2004 but not in 2003, nor in 2100, since a century year is a leap
    // year only when 400 divides it.
    struct Case {
        DayNumber from;
        int dayOfMonth;
        const wchar_t *lines;
    } cases[] = {
        {DayNumberOf(2002, 5, 10), 31, L"05/31 x\r\n07/31 x\r\n08/31 x\r\n10/31 x\r\n12/31 x\r\n"},
        {DayNumberOf(2002, 5, 10), 5,
         L"06/05 x\r\n07/05 x\r\n08/05 x\r\n09/05 x\r\n10/05 x\r\n11/05 x\r\n12/05 x\r\n"},
        {DayNumberOf(2002, 5, 5), 5,
         L"05/05 x\r\n06/05 x\r\n07/05 x\r\n08/05 x\r\n09/05 x\r\n10/05 x\r\n11/05 x\r\n12/05 x\r\n"},
        {DayNumberOf(2002, 12, 31), 30, L""},
        {DayNumberOf(2004, 1, 30), 29,
         L"02/29 x\r\n03/29 x\r\n04/29 x\r\n05/29 x\r\n06/29 x\r\n07/29 x\r\n08/29 x\r\n09/29 x\r\n"
         L"10/29 x\r\n11/29 x\r\n12/29 x\r\n"},
        {DayNumberOf(2003, 1, 30), 29,
         L"03/29 x\r\n04/29 x\r\n05/29 x\r\n06/29 x\r\n07/29 x\r\n08/29 x\r\n09/29 x\r\n"
         L"10/29 x\r\n11/29 x\r\n12/29 x\r\n"},
        {DayNumberOf(2100, 2, 1), 29,
         L"03/29 x\r\n04/29 x\r\n05/29 x\r\n06/29 x\r\n07/29 x\r\n08/29 x\r\n09/29 x\r\n"
         L"10/29 x\r\n11/29 x\r\n12/29 x\r\n"},
        {DayNumberOf(2004, 2, 1), 30,
         L"03/30 x\r\n04/30 x\r\n05/30 x\r\n06/30 x\r\n07/30 x\r\n08/30 x\r\n09/30 x\r\n"
         L"10/30 x\r\n11/30 x\r\n12/30 x\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " day " << c.dayOfMonth);
        ScratchBuffer lines;
        ASSERT_EQ(GenerateMonthly(c.from, c.dayOfMonth, L"x", lines), kStatusOk);
        EXPECT_EQ(std::wstring(lines.Chars()), c.lines);
    }
}

TEST(GenerateEveryDaysTest, RunsAreNumberedAndMarkedAndEndWithTheYear)
{
    // The start text, when it has a date, wins over this day, even when it lies earlier, as 05/03
    // does. Only the year is taken from here.
    const DayNumber may10 = DayNumberOf(2002, 5, 10);
    // The total in the brackets stays the requested length when the year cuts a run short. Of 14
    // days from 12/25 seven lines remain, and the last, [7/14], carries the middle mark because
    // the run's real last day is not shown. Day 30 of February 2002 counts on past the 28th and
    // lands on 2 March.
    struct Case {
        const wchar_t *start;
        int length;
        const wchar_t *lines;
    } cases[] = {
        {L"05/03", 3, L"05/03 ↑ [1/3]旅行\r\n05/04 │ [2/3]旅行\r\n05/05 ↓ [3/3]旅行\r\n"},
        {L"5/3", 2, L"05/03 ↑ [1/2]旅行\r\n05/04 ↓ [2/2]旅行\r\n"},
        {L"12/25", 14,
         L"12/25 ↑ [1/14]旅行\r\n12/26 │ [2/14]旅行\r\n12/27 │ [3/14]旅行\r\n12/28 │ [4/14]旅行\r\n"
         L"12/29 │ [5/14]旅行\r\n12/30 │ [6/14]旅行\r\n12/31 │ [7/14]旅行\r\n"},
        {L"02/30", 2, L"03/02 ↑ [1/2]旅行\r\n03/03 ↓ [2/2]旅行\r\n"},  // runs into March
        {L"", 2, L"05/10 ↑ [1/2]旅行\r\n05/11 ↓ [2/2]旅行\r\n"},      // no date: the day itself
        {L"0503", 2, L"05/10 ↑ [1/2]旅行\r\n05/11 ↓ [2/2]旅行\r\n"},
        {L"13/01", 2, L""},  // next year
        {L"05/99999999", 2, L""},  // far beyond the year, without overflowing
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << testing::PrintToString(std::wstring(c.start)));
        ScratchBuffer lines;
        ASSERT_EQ(GenerateEveryDays(may10, c.start, c.length, L"旅行", lines), kStatusOk);
        EXPECT_EQ(std::wstring(lines.Chars()), c.lines);
    }
}

TEST(ParseLineDateTest, OnlyRealDatesOfTheYearInTheirPlace)
{
    // Month and day sit in two columns each with the slash in the third place. A space may stand
    // for the leading zero, so " 5/ 3 x" is read, but "5/3 xx" has its slash too early and is
    // refused.
    struct Case {
        const wchar_t *line;
        int year;
        bool valid;
        DayNumber day;
    } cases[] = {
        {L"05/03R憲法記念日", 2002, true, DayNumberOf(2002, 5, 3)},
        {L"12/31 x", 2002, true, DayNumberOf(2002, 12, 31)},
        {L" 5/ 3 x", 2002, true, DayNumberOf(2002, 5, 3)},
        {L"02/29 x", 2004, true, DayNumberOf(2004, 2, 29)},
        {L"02/29 x", 2002, false, 0},
        {L"13/01 x", 2002, false, 0},
        {L"02/30 x", 2002, false, 0},
        {L"05/00 x", 2002, false, 0},
        {L"00/10 x", 2002, false, 0},
        {L"5/3 xx", 2002, false, 0},
        {L"05-03 x", 2002, false, 0},
        {L"05/3", 2002, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        DayNumber day = 0;
        EXPECT_EQ(ParseLineDate(c.line, c.year, &day), c.valid);
        // The day is compared only for a valid line, so the test asks nothing of the output value
        // after a refusal.
        if (c.valid) {
            EXPECT_EQ(day, c.day);
        }
    }
}

// What the walk handed to the action, and the day on which the action fails.
std::vector<std::wstring> handed;
// 0 means that no day fails. The walk's test sets this before each case and puts it back to 0 at
// the end.
DayNumber failingDay = 0;

StatusCode RecordLine(DayNumber day, wchar_t mark, const wchar_t *text, bool lineEnd)
{
    DiaryDate date = DateFromDayNumber(day);
    wchar_t entry[300];
    swprintf(entry, 300, L"%d/%d|%lc|%ls|%d", date.month, date.day, mark, text, lineEnd ? 1 : 0);
    // The line is noted before the failure is returned, so the list also shows the line whose
    // write failed.
    handed.push_back(entry);
    return day == failingDay ? kStatusWriteFailed : kStatusOk;
}

TEST(WalkScheduleLinesTest, DatedLinesGoToTheActionAndTheRestComesBack)
{
    // The character after the date is the mark and the text follows it, so "05/04B b" hands over B
    // and " b". The last field is 1 when the line had a break after it. In a complete walk, lines
    // starting with * and empty lines vanish, and a line with a bad date or no text comes back
    // with a * in front and the reason behind it.
    struct Case {
        const wchar_t *work;
        DayNumber failOn;
        std::vector<std::wstring> handed;
        const wchar_t *kept;
        StatusCode status;
    } cases[] = {
        {L"05/03R憲法記念日\r\n*済み\r\n\r\n13/01 x\r\n05/04B b\r\n05/05 abc", 0,
         {L"5/3|R|憲法記念日|1", L"5/4|B| b|1", L"5/5| |abc|0"}, L"*13/01 x->日付が不正\r\n", kStatusOk},
        {L"02/30 x\r\n05/00 x\r\n5/3 xx\r\n05/03R\r\n05/03 ", 0, {},
         L"*02/30 x->日付が不正\r\n*05/00 x->日付が不正\r\n*5/3 xx->日付が不正\r\n"
         L"*05/03R->日付が不正\r\n*05/03 ->日付が不正\r\n",
         kStatusOk},
        {L"05/03 x\r\n", 0, {L"5/3| |x|1"}, L"", kStatusOk},
        // Lines broken by LF or CR alone, as files of other systems have them.
        {L"05/03 a\n05/04 b\r05/05 c\n\n13/01 x\n*d\r\n05/06 e", 0,
         {L"5/3| |a|1", L"5/4| |b|1", L"5/5| |c|1", L"5/6| |e|0"}, L"*13/01 x->日付が不正\r\n",
         kStatusOk},
        {L"", 0, {}, L"", kStatusOk},
        // A day file that cannot be written: its line and all after it come back unchanged.
        {L"bad\r\n05/03 a\r\n05/04 b\r\n*c\r\n\r\n05/05 c", DayNumberOf(2002, 5, 4),
         {L"5/3| |a|1", L"5/4| |b|1"}, L"*bad->日付が不正\r\n05/04 b\r\n*c\r\n\r\n05/05 c",
         kStatusWriteFailed},
        {L"05/04 b\n*c\r05/05 c", DayNumberOf(2002, 5, 4), {L"5/4| |b|1"},
         L"05/04 b\r\n*c\r\n05/05 c", kStatusWriteFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.work)));
        handed.clear();
        failingDay = c.failOn;
        // The walk gets a copy of its own, so that the last check can compare it with the
        // untouched original.
        std::wstring work = c.work;
        ScratchBuffer kept;
        DayNumber failedDay = 0;
        EXPECT_EQ(WalkScheduleLines(work.c_str(), 2002, RecordLine, kept, &failedDay), c.status);
        EXPECT_EQ(handed, c.handed);
        EXPECT_EQ(std::wstring(kept.Chars()), c.kept);
        // On success the walk leaves the day at 0, which is also the failOn of those cases. After
        // a failure it names the day that could not be written.
        EXPECT_EQ(failedDay, c.failOn);
        EXPECT_EQ(work, c.work) << "the work text is left as it was";
    }
    failingDay = 0;
}

TEST(WithCrLfLineBreaksTest, EveryKindOfLineBreakBecomesCrLf)
{
    // A CR LF pair counts as one break, but LF followed by CR counts as two, so "a\n\rb" gains an
    // empty line.
    const struct {
        const wchar_t *text;
        const wchar_t *lines;
    } cases[] = {
        {L"", L""},
        {L"a\r\nb", L"a\r\nb"},
        {L"a\nb\n", L"a\r\nb\r\n"},
        {L"a\rb\r", L"a\r\nb\r\n"},
        {L"a\n\rb", L"a\r\n\r\nb"},
        {L"\n\n", L"\r\n\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        ScratchBuffer lines;
        ASSERT_EQ(WithCrLfLineBreaks(c.text, lines), kStatusOk);
        EXPECT_EQ(std::wstring(lines.Chars()), c.lines);
    }
}

} // namespace
