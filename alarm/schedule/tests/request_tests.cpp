/*
 * Checks the request parser against a table of command lines and some separate rules. One loop
 * parses each table line at a fixed clock and compares the result, then the time entries, then,
 * for accepted lines only, the action flags and texts. The table runs once in each of two time
 * zones. Other tests cover alarm times, the limit between present and past, the longest text, the
 * spring clock change and the splitting into tokens.
 */
#include "requests.h"
#include "zone_scope.h"

#include <gtest/gtest.h>

namespace {

// One command line and what parsing it must give. The defaults let a refused row stop early: with
// kParam and type 0 no time may be stored, while kParam with type 1 expects the time to be there
// although the line is refused.
struct RequestCase {
    const wchar_t *line;
    RequestResult result;
    // Time entries written: type 0 = none written.
    int timeType = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, afterMinutes = 0;
    // Compared only in accepted rows; in the others they stay 0 and say nothing about the parser.
    int sound = 0, light = 0, dialog = 0, execute = 0;
    const wchar_t *message = L"";
    const wchar_t *program = L"";
};

constexpr RequestResult kOk = RequestResult::Accepted;
constexpr RequestResult kParam = RequestResult::ParameterError;
constexpr RequestResult kPast = RequestResult::PastTime;
constexpr RequestResult kIgnored = RequestResult::Ignored;

// The clock of every case: Wednesday 2002-04-03 10:00:30.
const RequestCase kCases[] = {
    {L"-f200204031230 -A", kOk, 1, 2002, 4, 3, 12, 30, 0, 1, 0, 0, 0, L"", L""},
    {L"-f200204031230 -AM \"時間がたちましたよ～\"", kOk, 1, 2002, 4, 3, 12, 30, 0, 1, 0, 1, 0,
     L"時間がたちましたよ～", L""},
    {L"-b20020403123010 -A", kOk, 1, 2002, 4, 3, 12, 20, 0, 1, 0, 0, 0, L"", L""},
    {L"-b20020404000030 -A", kOk, 1, 2002, 4, 3, 23, 30, 0, 1, 0, 0, 0, L"", L""},
    {L"-a15 -ALM \"時間がたちましたよ～\"", kOk, 3, 2002, 4, 3, 10, 0, 15, 1, 1, 1, 0,
     L"時間がたちましたよ～", L""},
    {L"-a120 -L", kOk, 3, 2002, 4, 3, 10, 0, 120, 0, 1, 0, 0, L"", L""},
    {L"-a5 -A", kOk, 3, 2002, 4, 3, 10, 0, 5, 1, 0, 0, 0, L"", L""},
    {L"-a 5 -A", kParam, 0},
    {L"-t1230 -A", kOk, 2, 2002, 4, 3, 12, 30, 0, 1, 0, 0, 0, L"", L""},
    {L"-f200204031230 -ME \"時間がたちましたよ～\" \"webview.exe\"", kOk, 1, 2002, 4, 3, 12, 30, 0,
     0, 0, 1, 1, L"時間がたちましたよ～", L"webview.exe"},
    {L"-f200204031230 -EM \"msg\" \"prog.exe\"", kOk, 1, 2002, 4, 3, 12, 30, 0, 0, 0, 1, 1,
     L"msg", L"prog.exe"},
    {L"-f200204031230 -E \"webview.exe\"", kOk, 1, 2002, 4, 3, 12, 30, 0, 0, 0, 0, 1, L"",
     L"webview.exe"},
    {L"-f200204031230 -A \"unused\"", kOk, 1, 2002, 4, 3, 12, 30, 0, 1, 0, 0, 0, L"", L""},
    {L"-f200204031230    -LA   \"a b\"", kOk, 1, 2002, 4, 3, 12, 30, 0, 1, 1, 0, 0, L"", L""},
    {L"-f200204031230 --", kOk, 1, 2002, 4, 3, 12, 30, 0, 0, 0, 0, 0, L"", L""},
    {L"-f200204031001 -A", kOk, 1, 2002, 4, 3, 10, 1, 0, 1, 0, 0, 0, L"", L""},
    {L"-f200402291230 -A", kOk, 1, 2004, 2, 29, 12, 30, 0, 1, 0, 0, 0, L"", L""},
    // Refused as past, after the time entries were written.
    {L"-a0 -A", kPast, 3, 2002, 4, 3, 10, 0, 0},
    {L"-f200204031000 -A", kPast, 1, 2002, 4, 3, 10, 0, 0},
    {L"-t0959 -AX", kPast, 2, 2002, 4, 3, 9, 59, 0},
    // Parameter errors after the time entries were written.
    {L"-f200204031230 -AX", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -AM", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -AM \"\"", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -ME \"only one\"", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -A unquoted", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -A \"open", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -AM x\"y\"", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -AAAAA", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 A", kParam, 1, 2002, 4, 3, 12, 30, 0},
    {L"-f200204031230 -am \"x\"", kParam, 1, 2002, 4, 3, 12, 30, 0},
    // Parameter errors of the time token: nothing written.
    {L"-f200204031230", kParam, 0},
    {L"-f20020403123 -A", kParam, 0},
    {L"-f2002040312300 -A", kParam, 0},
    {L"-x200204031230 -A", kParam, 0},
    {L"-F200204031230 -A", kParam, 0},
    {L"-a1000 -A", kParam, 0},
    {L"-a -A", kParam, 0},
    {L"-t123 -A", kParam, 0},
    {L"-b200204031230 -A", kParam, 0},
    // Dates and times that do not exist.
    {L"-f200204032430 -A", kParam, 0},
    {L"-f200204031260 -A", kParam, 0},
    {L"-f200213031230 -A", kParam, 0},
    {L"-f200200031230 -A", kParam, 0},
    {L"-f200204321230 -A", kParam, 0},
    {L"-f200204311230 -A", kParam, 0},
    {L"-f200302291230 -A", kParam, 0},
    {L"-t2400 -A", kParam, 0},
    {L"-t1260 -A", kParam, 0},
    {L"-b20020431123010 -A", kParam, 0},
    {L"-b20020403246010 -A", kParam, 0},
    // Five tokens: ignored without a message.
    {L"-f200204031230 -A \"a\" \"b\" \"c\"", kIgnored, 0},
    {L"-f200204031230 -A \"a\" \"b\" c", kIgnored, 0},
};

// Runs its tests once for each zone given to the suite. The member is built before the test body
// and destroyed after it, so At and ParseRequest work under the same zone.
class RequestGrammar : public testing::TestWithParam<const char *> {
protected:
    ZoneScope zone{GetParam()};
};

// In a -b row the last two digits are minutes to go back: 12:30 less 10 gives 12:20, and 00:00 on
// the 4th less 30 gives 23:30 on the 3rd. In an -a row the fields hold the current minute and
// afterMinutes the delay, so -a15 stores 10:00 and 15.
TEST_P(RequestGrammar, EveryCaseStoresWhatItShould)
{
    time_t now = At(2002, 4, 3, 10, 0, 30);
    for (const RequestCase &c : kCases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.line)));
        AlarmRequest request = ParseRequest(c.line, now);
        EXPECT_EQ(request.result, c.result);
        // Fatal, unlike the other checks: a mismatch ends the test and the remaining rows do not
        // run.
        ASSERT_EQ(request.time.has_value(), c.timeType != 0);
        if (request.time) {
            const RequestTime &t = *request.time;
            EXPECT_EQ(t.timeType, c.timeType);
            EXPECT_EQ(t.year, c.year);
            EXPECT_EQ(t.month, c.month);
            EXPECT_EQ(t.day, c.day);
            EXPECT_EQ(t.hour, c.hour);
            EXPECT_EQ(t.minute, c.minute);
            EXPECT_EQ(t.afterMinutes, c.afterMinutes);
        }
        if (c.result == kOk) {
            EXPECT_EQ(request.sound, c.sound);
            EXPECT_EQ(request.light, c.light);
            EXPECT_EQ(request.dialog, c.dialog);
            EXPECT_EQ(request.execute, c.execute);
            EXPECT_EQ(request.message, c.message);
            EXPECT_EQ(request.program, c.program);
        }
    }
}

TEST_P(RequestGrammar, AlarmTimeOfEachForm)
{
    time_t now = At(2002, 4, 3, 10, 0, 30);
    // The delay counts from the start of the current minute: 10:00:30 is taken as 10:00:00, and 5
    // minutes more give 10:05:00, not 10:05:30.
    EXPECT_EQ(Show(ParseRequest(L"-a5 -A", now).time->alarmTime), "2002-04-03 10:05:00");
    EXPECT_EQ(Show(ParseRequest(L"-b20020403123010 -A", now).time->alarmTime),
              "2002-04-03 12:20:00");
    EXPECT_EQ(Show(ParseRequest(L"-t1230 -A", now).time->alarmTime), "2002-04-03 12:30:00");
}

TEST_P(RequestGrammar, CurrentMinuteIsNotPastOnlyAtSecondZero)
{
    // A time equal to the clock is accepted. One second later the same -a0 still means 10:00:00,
    // which now lies before the clock and is refused.
    EXPECT_EQ(ParseRequest(L"-a0 -A", At(2002, 4, 3, 10, 0, 0)).result, kOk);
    EXPECT_EQ(ParseRequest(L"-f200204031000 -A", At(2002, 4, 3, 10, 0, 0)).result, kOk);
    EXPECT_EQ(ParseRequest(L"-a0 -A", At(2002, 4, 3, 10, 0, 1)).result, kPast);
}

TEST_P(RequestGrammar, TextsLongerThanTheBufferAreRefused)
{
    time_t now = At(2002, 4, 3, 10, 0, 30);
    // The limit counts the characters between the quotation marks, as a text of exactly this
    // length is accepted with the marks added around it.
    std::wstring fits(kMaxRequestText, L'あ');
    std::wstring overflows(kMaxRequestText + 1, L'あ');
    AlarmRequest kept = ParseRequest(L"-f200204031230 -AM \"" + fits + L"\"", now);
    EXPECT_EQ(kept.result, kOk);
    EXPECT_EQ(kept.message, fits);
    EXPECT_EQ(ParseRequest(L"-f200204031230 -AM \"" + overflows + L"\"", now).result, kParam);
    EXPECT_EQ(ParseRequest(L"-f200204031230 -ME \"m\" \"" + overflows + L"\"", now).result, kParam);
    // -A uses no text, yet an overlong one still refuses the line, whereas the table accepts a
    // short unused text.
    EXPECT_EQ(ParseRequest(L"-f200204031230 -A \"" + overflows + L"\"", now).result, kParam);
}

INSTANTIATE_TEST_SUITE_P(Zones, RequestGrammar, testing::Values(kJapanZone, kDaylightZone));

TEST(RequestGrammarDaylight, MinutesBeforeCrossTheSpringGap)
{
    // Clocks in this zone go from 02:00 to 03:00 on this day, so ten minutes before 03:00 is
    // 01:50. Subtracting on the clock face would give 02:50, which does not exist.
    ZoneScope zone(kDaylightZone);
    time_t now = At(2026, 3, 8, 1, 0, 0);
    AlarmRequest request = ParseRequest(L"-b20260308030010 -A", now);
    ASSERT_EQ(request.result, kOk);
    EXPECT_EQ(request.time->hour, 1);
    EXPECT_EQ(request.time->minute, 50);
    EXPECT_EQ(request.time->alarmTime, At(2026, 3, 8, 3, 0) - 600);

    // Ten minutes lead from 01:50 to the gap, where the clock reads 03:00, and the other five give
    // 03:05.
    AlarmRequest after = ParseRequest(L"-a15 -A", At(2026, 3, 8, 1, 50, 0));
    ASSERT_EQ(after.result, kOk);
    EXPECT_EQ(Show(after.time->alarmTime), "2026-03-08 03:05:00");
}

// A closing mark ends a token even with no blank after it, so the last two texts are separate
// tokens, each keeping its marks. Blanks inside marks do not split, and runs of blanks outside
// make no empty tokens.
TEST(RequestTokens, QuotedTokensEndAtTheirSecondMark)
{
    std::vector<std::wstring_view> tokens =
        TokeniseRequest(L"-f200204031230   -ME  \"a b\"\"c\"");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[2], L"\"a b\"");
    EXPECT_EQ(tokens[3], L"\"c\"");
    EXPECT_EQ(TokeniseRequest(L"-f200204031230").size(), 1u);
}

} // namespace
