/*
 * Checks the text of a result line: file name, folder, size, local time and offset, separated by
 * commas and ended by CR LF. Entry makes the find data and Line turns it into a formatted string.
 * Lines that fit are compared whole; lines cut to the byte limit are taken apart from their fixed
 * tail backwards.
 */
#include "output_files.h"
#include "device_testing.h"

#include <gtest/gtest.h>

namespace {

WIN32_FIND_DATAW Entry(DWORD size, WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    WIN32_FIND_DATAW entry{};
    entry.nFileSizeLow = size;
    // The time is given as local time and stored as UTC through the machine's current time zone,
    // so the expected 21:05 does not depend on the zone set there.
    SYSTEMTIME local = MakeLocalTime(year, month, day, hour, minute);
    SYSTEMTIME utc;
    EXPECT_TRUE(TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc));
    EXPECT_TRUE(SystemTimeToFileTime(&utc, &entry.ftLastWriteTime));
    return entry;
}

std::string Line(const std::wstring &path, const WIN32_FIND_DATAW &entry, uint64_t offset)
{
    char line[kMaxResultLineBytes + 1];
    size_t length = FormatResultLine(path.c_str(), entry, offset, line);
    return std::string(line, length);
}

TEST(FormatResultLine, NameFolderSizeLocalTimeAndOffset)
{
    WIN32_FIND_DATAW entry = Entry(412, 2002, 4, 3, 21, 5);
    EXPECT_EQ(Line(L"\\Voredod\\DailyData\\20020403.dat", entry, 57),
              "20020403.dat,\\Voredod\\DailyData,412,2002/04/03 21:05,57\r\n");
    EXPECT_EQ(Line(L"\\20020403.dat", entry, 0), "20020403.dat,\\,412,2002/04/03 21:05,0\r\n");
    EXPECT_EQ(FromShiftJis(Line(L"\\日誌\\会議.dat", entry, 3)),
              L"会議.dat,\\日誌,412,2002/04/03 21:05,3\r\n");
}

TEST(FormatResultLine, TimeThatCannotBeConvertedGivesZeros)
{
    WIN32_FIND_DATAW entry{};
    entry.nFileSizeLow = 7;
    // With its highest bit set, this value lies above the range that FileTimeToSystemTime accepts.
    entry.ftLastWriteTime = {0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(Line(L"\\a\\b.dat", entry, 1), "b.dat,\\a,7,0000/00/00 00:00,1\r\n");
}

// A line that would pass 254 bytes loses the end of its folder, then of its name, between
// characters; its size, time and offset stand whole.
TEST(FormatResultLine, LongLineLosesTheEndOfItsFolderAndKeepsItsNumbers)
{
    WIN32_FIND_DATAW entry = Entry(4294967295u, 2002, 4, 3, 21, 5);
    const std::string numbers = ",4294967295,2002/04/03 21:05,18446744073709551615\r\n";
    // The numbers take 51 bytes, which leaves 203 of 254 for name, comma and folder. After the
    // 12-byte name and its comma, 190 remain. A backslash and 94 kanji fill 189 of them, and one
    // more ASCII byte makes 190, so the two kanji cases meet the limit at different halves of a
    // character.
    struct Case {
        const char *name;
        std::wstring folder;
        std::wstring file;
    } cases[] = {
        {"kanji folder", L"\\" + std::wstring(230, L'日'), L"20020403.dat"},
        {"kanji folder after one ASCII byte", L"\\x" + std::wstring(230, L'日'), L"20020403.dat"},
        {"ASCII folder", L"\\" + std::wstring(240, L'f'), L"20020403.dat"},
        {"long kanji name", L"\\d", L"20020403" + std::wstring(200, L'日') + L".dat"},
    };
    for (const Case &c : cases) {
        std::string line = Line(c.folder + L"\\" + c.file, entry, UINT64_MAX);
        ASSERT_LE(line.size(), kMaxResultLineBytes) << c.name;
        // One byte stays unused where the next kanji would need two.
        EXPECT_GE(line.size(), kMaxResultLineBytes - 1) << c.name;
        ASSERT_GT(line.size(), numbers.size()) << c.name;
        EXPECT_EQ(line.substr(line.size() - numbers.size()), numbers) << c.name;
        std::string fields = line.substr(0, line.size() - numbers.size());
        // Half a character would not survive the way to UTF-16 and back.
        EXPECT_EQ(ToShiftJis(FromShiftJis(fields)), fields) << c.name << ": half a character";
        std::wstring text = FromShiftJis(fields);
        size_t comma = text.find(L',');
        ASSERT_NE(comma, std::wstring::npos) << c.name;
        std::wstring name = text.substr(0, comma), folder = text.substr(comma + 1);
        EXPECT_EQ(c.file.substr(0, name.size()), name) << c.name;
        EXPECT_EQ(c.folder.substr(0, folder.size()), folder) << c.name;
        // The name may be cut only when nothing of the folder is left.
        EXPECT_TRUE(name == c.file || folder.empty()) << c.name << ": the folder goes first";
        EXPECT_EQ(name.substr(0, 8), L"20020403") << c.name;
    }
}

} // namespace
