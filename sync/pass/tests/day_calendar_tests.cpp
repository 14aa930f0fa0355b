/*
 * Checks the path from a day's diary text to the iCalendar file made from a folder of days. The
 * small parts come first: the time at the head of a line, the events of one day, and the escaping
 * and folding of content lines. The fixture then puts Shift-JIS day files in a scratch folder,
 * runs WriteDayCalendar, and judges the result by reading it back with a Python script or by
 * comparing raw bytes. PutDay also sets the file's time, which ends up as the LAST-MODIFIED of the
 * day's events.
 */
#include "day_calendar.h"
#include "day_events.h"
#include "device_testing.h"
#include "icalendar_text.h"
#include "pc_files.h"
#include "shift_jis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LineTime, ReadsTheTimeALineBeginsWith)
{
    // Minutes count from midnight: 12:30 is 12 * 60 + 30 = 750. Without an end time the event
    // lasts an hour, here to 810; an end earlier than the start falls on the next day, so
    // 22:00-1:00 ends at 60 + 1440 = 1500. Full-width digits, colons and blanks are read like
    // their ASCII forms. The time must open the line, with two digits for the minutes and an hour
    // below 24.
    struct Case {
        const wchar_t *line;
        bool timed;
        int start;
        int end;
        const wchar_t *text;
    } cases[] = {
        {L"12:30 会議", true, 750, 810, L"会議"},
        {L"9:00-10:30 打合せ", true, 540, 630, L"打合せ"},
        {L"９：００〜１０：３０　打合せ", true, 540, 630, L"打合せ"},
        {L"１２：３０ 会議", true, 750, 810, L"会議"},
        {L"9:00～10:30", true, 540, 630, L""},
        {L"22:00-1:00 夜勤", true, 1320, 1500, L"夜勤"},
        {L"23:30 終電", true, 1410, 1470, L"終電"},
        {L"12:30会議", true, 750, 810, L"会議"},
        {L"0:05", true, 5, 65, L""},
        {L"10:30am 会議", false, 0, 0, L""},
        {L"24:00 会議", false, 0, 0, L""},
        {L"12:60 会議", false, 0, 0, L""},
        {L"123:00 会議", false, 0, 0, L""},
        {L"12:345", false, 0, 0, L""},
        {L"1:2 会議", false, 0, 0, L""},
        {L"9:00- 会議", false, 0, 0, L""},
        {L"会議 12:30", false, 0, 0, L""},
        {L" 12:30 会議", false, 0, 0, L""},
        {L"", false, 0, 0, L""},
    };
    for (const Case &c : cases) {
        LineTime time;
        std::wstring_view line = c.line;
        ASSERT_EQ(ReadLineTime(line, &time), c.timed) << c.line;
        if (!c.timed)
            continue;
        EXPECT_EQ(time.startMinute, c.start) << c.line;
        EXPECT_EQ(time.endMinute, c.end) << c.line;
        EXPECT_EQ(line.substr(time.textStart), c.text) << c.line;
    }
}

TEST(DayEvents, TimedLinesInOrderThenTheRestAsOneDay)
{
    // Mixes CR LF, LF and a lone CR as line ends. Timed lines are numbered 1 and 2 by their place
    // in the text, and the untimed rest is place 0 although it comes last in the list. Its
    // description loses the blank lines at both ends but keeps the one between its two texts.
    std::vector<DayEvent> events =
        EventsOfDay(L"\r\n朝会の準備\r\n9:00-10:30 打合せ\r\n\r\n12:30 会議\nメモ\r  \r\n");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_TRUE(events[0].timed);
    EXPECT_EQ(events[0].summary, L"打合せ");
    EXPECT_EQ(events[0].place, 1);
    EXPECT_EQ(events[1].summary, L"会議");
    EXPECT_EQ(events[1].place, 2);
    EXPECT_EQ(events[1].startMinute, 750);
    EXPECT_FALSE(events[2].timed);
    EXPECT_EQ(events[2].place, 0);
    EXPECT_EQ(events[2].summary, L"朝会の準備");
    EXPECT_EQ(events[2].description, L"朝会の準備\n\nメモ");

    EXPECT_TRUE(EventsOfDay(L"").empty());
    EXPECT_TRUE(EventsOfDay(L"\r\n　\r\n").empty());
    std::vector<DayEvent> timedOnly = EventsOfDay(L"12:30\r\n");
    ASSERT_EQ(timedOnly.size(), 1u);
    EXPECT_EQ(timedOnly[0].summary, L"12:30"); // a time alone is its own summary
}

std::vector<std::string> PhysicalLines(const std::string &text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // EXPECT, because ASSERT returns without a value and does not compile in a function that
    // returns one. Equality means that no text follows the last CR LF.
    EXPECT_EQ(start, text.size()) << "the text does not end with CR LF";
    return lines;
}

bool IsUtf8(const std::string &bytes)
{
    // The conversion returns 0 for a malformed sequence, such as half a character, and also for
    // empty input, which is why that case is answered first.
    return bytes.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(),
                                                static_cast<int>(bytes.size()), nullptr, 0) > 0;
}

TEST(ContentLines, FoldBefore75OctetsWithoutSplittingACharacter)
{
    // "SUMMARY:" is 8 octets; a run of ASCII then three-octet characters meets the boundary at
    // every offset.
    for (size_t ascii = 0; ascii < 6; ++ascii) {
        for (size_t kanji = 20; kanji < 60; ++kanji) {
            std::wstring text(ascii, L'a');
            // This character takes three octets. With no ASCII before it, 8 + 22 * 3 = 74 octets
            // fit on the first line and a 23rd character would reach 77, so it must move whole to
            // the next line.
            text.append(kanji, L'会');
            std::string out;
            AppendContentLine(out, "SUMMARY", EscapedText(text));
            std::string unfolded;
            std::vector<std::string> lines = PhysicalLines(out);
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_LE(lines[i].size(), kLongestContentLine) << ascii << "/" << kanji;
                EXPECT_TRUE(IsUtf8(lines[i])) << ascii << "/" << kanji << " line " << i;
                if (i > 0) {
                    // Unfolding removes the CR LF and one blank. ASSERT stops the test before
                    // substr(1) meets an empty line, where it would throw.
                    ASSERT_EQ(lines[i][0], ' ');
                    unfolded += lines[i].substr(1);
                } else {
                    unfolded += lines[i];
                }
            }
            EXPECT_EQ(unfolded, "SUMMARY:" + EscapedText(text));
        }
    }
    std::string exact;
    AppendContentLine(exact, "SUMMARY", std::string(75 - 8, 'x'));
    EXPECT_EQ(PhysicalLines(exact).size(), 1u) << "a line of exactly 75 octets stays whole";
}

TEST(ContentLines, EscapeTextSpecialsAndEveryLineBreak)
{
    EXPECT_EQ(EscapedText(L"a\\b;c,d"), "a\\\\b\\;c\\,d");
    EXPECT_EQ(EscapedText(L"1\r\n2\n3\r4"), "1\\n2\\n3\\n4");
    EXPECT_EQ(EscapedText(L"〜ｱ"), "\xE3\x80\x9C\xEF\xBD\xB1");
}

const std::wstring kScratch = L"C:\\tests\\trunvo-calendar";
const std::wstring kPcFolder = kScratch + L"\\pc";

std::string Utf8(const std::wstring &text)
{
    // The first call measures and the second fills. Text without a UTF-8 form, such as half a
    // surrogate pair, measures 0 and gives an empty string.
    int needed = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(),
                                     static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(needed, '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                        bytes.data(), needed, nullptr, nullptr);
    return bytes;
}

// Escapes newline, quote and backslash alone and leaves other text as raw UTF-8; the result has to
// match the reader's output byte for byte.
std::string JsonText(const std::wstring &text)
{
    std::string json = "\"";
    for (char c : Utf8(text)) {
        if (c == '\n') {
            json += "\\n";
            continue;
        }
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return json + "\"";
}

// One event as the reader prints it.
std::string EventLine(const char *uid, const char *start, const char *end, const std::wstring &summary,
                      const std::wstring &description = L"")
{
    return std::string("{\"uid\": \"") + uid + "\", \"start\": \"" + start + "\", \"end\": \"" + end +
           "\", \"summary\": " + JsonText(summary) + ", \"description\": " + JsonText(description) +
           "}\n";
}

class DayCalendarTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
    }
    void TearDown() override { RemoveFolderTree(kScratch); }

    static void PutDay(const std::wstring &name, const std::wstring &text,
                       const SYSTEMTIME &written = MakeLocalTime(2027, 1, 4, 9, 15, 0))
    {
        // The diary's own encoder, which keeps 〜 as the code page's character.
        std::string bytes(text.size() * 2, '\0');
        // Shift-JIS needs at most two bytes a character, which sizes the buffer. An empty text
        // skips the encoder, whose 0 would look like a failure.
        int size = text.empty() ? 0
                                : WideToShiftJis(text.data(), static_cast<int>(text.size()),
                                                 bytes.data(), static_cast<int>(bytes.size()));
        ASSERT_TRUE(text.empty() || size > 0) << "no Shift-JIS form";
        bytes.resize(size);
        ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\" + name, bytes));
        // Comes after the write, which would itself move the time.
        ASSERT_TRUE(SetLastWriteTime(kPcFolder + L"\\" + name, written));
    }
    static std::string Calendar()
    {
        std::string bytes;
        return ReadFileBytes(kPcFolder + L"\\" + kDayCalendarName, &bytes) ? bytes : "<missing>";
    }
    // What the parser read of the file, or the checker's complaint.
    static std::string ReadBack()
    {
        std::wstring output = kScratch + L"\\read.txt";
        std::wstring errors = kScratch + L"\\errors.txt";
        bool read = RunHostShell(std::wstring(L"/usr/bin/python3 '") + CALENDAR_READER + L"' " +
                                     QuotedHostName(kPcFolder + L"\\" + kDayCalendarName) + L" > " +
                                     QuotedHostName(output) + L" 2> " + QuotedHostName(errors),
                                 60000);
        std::string bytes;
        // The script's error output becomes the returned text, so the failed comparison prints the
        // complaint.
        if (!read) {
            ReadFileBytes(errors, &bytes);
            return "<reader failed> " + bytes;
        }
        return ReadFileBytes(output, &bytes) ? bytes : "<no output>";
    }
};

TEST_F(DayCalendarTest, AParserAndACalendarProgramReadBackEveryDayTimeAndText)
{
    // Each round adds 8 characters, or 21 octets once escaped, 840 in all, so the line folds many
    // times and the escaped characters meet the folds at varying offsets.
    std::wstring longLine;
    for (int i = 0; i < 40; ++i)
        longLine += L"長い行ｶﾅ;,\\";
    PutDay(L"20270108.dat", L"12:30 会議; 部屋A, 3\\F\r\n9:00-10:30 打合せ〜準備\r\n持ち物\r\n資料, 筆記具; 名刺\\");
    PutDay(L"20270109.dat", longLine + L"\r\n" + std::wstring(22, L'会'));
    PutDay(L"20270110.DAT", L"２２：００－１：００　夜勤");
    PutDay(L"20270111.dat", L"");                 // an emptied day
    PutDay(L"20270112.dtw", L"週のメモ");          // the weekly memo belongs to no day
    PutDay(L"20280228.dat", L"閏年の前日");
    // Neither this file, with a zero byte in its text, nor the next, with seven digits in its
    // name, may add an event or make the write fail.
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\20270113.dat", std::string("ab\0cd", 5)));
    ASSERT_TRUE(WriteFileBytes(kPcFolder + L"\\2027011.dat", ToShiftJis(L"名前が違う")));

    PcFiles pc;
    ASSERT_EQ(WriteDayCalendar(pc, kPcFolder), static_cast<DWORD>(ERROR_SUCCESS));

    std::wstring stored = longLine + L"\n" + std::wstring(22, L'会');
    // Place numbers follow the lines and not the clock, so 12:30 is -1 and 9:00 is -2. The night
    // shift ends on 11 January, and an untimed event ends on the following date, which is 29
    // February in the leap year 2028. The wave dash is stored as the bytes 81 60, so the expected
    // text decodes those bytes instead of repeating the literal.
    EXPECT_EQ(ReadBack(),
              EventLine("20270108-0@vemo", "20270108", "20270109", L"持ち物",
                        L"持ち物\n資料, 筆記具; 名刺\\") +
                  EventLine("20270108-1@vemo", "20270108T1230", "20270108T1330", L"会議; 部屋A, 3\\F") +
                  EventLine("20270108-2@vemo", "20270108T0900", "20270108T1030",
                            L"打合せ" + FromShiftJis("\x81\x60") + L"準備") +
                  EventLine("20270109-0@vemo", "20270109", "20270110", longLine, stored) +
                  EventLine("20270110-1@vemo", "20270110T2200", "20270111T0100", L"夜勤") +
                  EventLine("20280228-0@vemo", "20280228", "20280229", L"閏年の前日", L"閏年の前日"));
    std::string text = Calendar();
    EXPECT_NE(text.find("VERSION:2.0\r\nPRODID:"), std::string::npos);
    EXPECT_NE(text.find("LAST-MODIFIED:20270104T"), std::string::npos);
}

// The events of one day as the file holds them.
std::string EventsOfDayIn(const std::string &calendar, const std::string &day)
{
    std::string events;
    // day is matched as a prefix of the UID: "20270108" collects the whole day, "20270109-1@" a
    // single event.
    for (size_t at = 0; (at = calendar.find("BEGIN:VEVENT\r\nUID:" + day, at)) != std::string::npos;) {
        // 12 is the length of END:VEVENT with its CR LF.
        size_t end = calendar.find("END:VEVENT\r\n", at) + 12;
        events += calendar.substr(at, end - at);
        at = end;
    }
    return events;
}

TEST_F(DayCalendarTest, AChangedDayChangesOnlyItsOwnEventsAndADeletedDayDropsThem)
{
    PutDay(L"20270108.dat", L"12:30 会議\r\nメモ");
    PutDay(L"20270109.dat", L"9:00 打合せ");
    PutDay(L"20270110.dat", L"休み");
    PcFiles pc;
    ASSERT_EQ(WriteDayCalendar(pc, kPcFolder), static_cast<DWORD>(ERROR_SUCCESS));
    std::string before = Calendar();
    ASSERT_EQ(WriteDayCalendar(pc, kPcFolder), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(Calendar(), before) << "the same days give the same bytes";

    // The 9:00 line keeps its text and place, so its event can differ by the new file time alone.
    PutDay(L"20270109.dat", L"9:00 打合せ\r\n13:00 来客", MakeLocalTime(2027, 1, 5, 8, 0, 0));
    ASSERT_TRUE(DeleteFileW((kPcFolder + L"\\20270110.dat").c_str()));
    ASSERT_EQ(WriteDayCalendar(pc, kPcFolder), static_cast<DWORD>(ERROR_SUCCESS));
    std::string after = Calendar();
    EXPECT_EQ(EventsOfDayIn(after, "20270108"), EventsOfDayIn(before, "20270108"));
    EXPECT_NE(EventsOfDayIn(after, "20270109-1@"), EventsOfDayIn(before, "20270109-1@"))
        << "the day's time is its events' LAST-MODIFIED";
    EXPECT_NE(EventsOfDayIn(after, "20270109-2@vemo"), "");
    EXPECT_EQ(EventsOfDayIn(after, "20270110"), "");
    // Shows that the day had events before, so that their absence above comes from the deletion.
    EXPECT_NE(EventsOfDayIn(before, "20270110"), "");
}

TEST_F(DayCalendarTest, AFailedWriteLeavesThePreviousFileWhole)
{
    PutDay(L"20270108.dat", L"12:30 会議");
    PcFiles pc;
    ASSERT_EQ(WriteDayCalendar(pc, kPcFolder), static_cast<DWORD>(ERROR_SUCCESS));
    std::string before = Calendar();
    PutDay(L"20270109.dat", L"9:00 打合せ");
    SetReplaceWriteLimit(40);
    DWORD error = WriteDayCalendar(pc, kPcFolder);
    SetReplaceWriteLimit(SIZE_MAX);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(Calendar(), before);
    // The exact list shows that no partly written file stays behind.
    EXPECT_EQ(FileNamesIn(kPcFolder),
              (std::vector<std::wstring>{L"20270108.dat", L"20270109.dat", kDayCalendarName}));
}

} // namespace
