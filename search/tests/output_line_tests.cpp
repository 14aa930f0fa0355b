#include "output_files.h"
#include "device_testing.h"

#include <gtest/gtest.h>

namespace {

WIN32_FIND_DATAW Entry(DWORD size, WORD year, WORD month, WORD day, WORD hour, WORD minute)
{
    WIN32_FIND_DATAW entry{};
    entry.nFileSizeLow = size;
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
    entry.ftLastWriteTime = {0xFFFFFFFF, 0xFFFFFFFF};
    EXPECT_EQ(Line(L"\\a\\b.dat", entry, 1), "b.dat,\\a,7,0000/00/00 00:00,1\r\n");
}

// A line longer than 254 bytes keeps its end of line and loses whole characters only.
TEST(FormatResultLine, LongLineIsCutBetweenCharacters)
{
    WIN32_FIND_DATAW entry = Entry(1, 2002, 4, 3, 21, 5);
    for (size_t asciiPrefix = 0; asciiPrefix < 2; ++asciiPrefix) {
        std::wstring folder = L"\\" + std::wstring(asciiPrefix, L'x');
        while (folder.size() < 230)
            folder += L"日";
        std::string line = Line(folder + L"\\20020403.dat", entry, 12345);
        ASSERT_LE(line.size(), kMaxResultLineBytes);
        ASSERT_GE(line.size(), kMaxResultLineBytes - 1);
        EXPECT_EQ(line.substr(line.size() - 2), "\r\n");
        std::string text = line.substr(0, line.size() - 2);
        std::wstring whole = FromShiftJis(ToShiftJis(
            L"20020403.dat," + folder + L",1,2002/04/03 21:05,12345"));
        EXPECT_EQ(ToShiftJis(FromShiftJis(text)), text) << "half a character";
        EXPECT_EQ(whole.substr(0, FromShiftJis(text).size()), FromShiftJis(text));
    }
}

} // namespace
