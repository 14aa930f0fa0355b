/*
 * Checks how the text of a search result file becomes a MatchList. The table test hands lines
 * straight to ParseSearchResult and compares the list, flattened by Records, with the records
 * expected. The fixture's tests go through ReadSearchResult and a real file, and so cover a
 * missing file, an empty one and one of 20000 lines. The fixture removes its folder before and
 * after each test, so no test meets another's result file.
 */
#include "search_result.h"
#include "result_list.h"
#include "diary_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::wstring kFolder = L"C:\\tests\\searchresult";
const std::wstring kResult = kFolder + L"\\SearchResult.txt";

// Flattens a list into "day@offset" entries parted by a space, in list order, so that one string
// comparison checks the records, their number and their order. An empty list gives an empty
// string, which is how the table says that a line was dropped.
std::string Records(const MatchList &list)
{
    std::string text;
    for (size_t index = 0; index < list.Count(); ++index) {
        wchar_t day[32];
        FormatResultDay(list[index].day, day, 32);
        text += (text.empty() ? "" : " ") + ToShiftJis(day) + "@" + std::to_string(list[index].offset);
    }
    return text;
}


TEST(ParseSearchResult, LinesGiveSortedRecordsOfTheirDays)
{
    const std::string d0403 = ToShiftJis(L"2002年04月03日");
    const std::string d0401 = ToShiftJis(L"2002年04月01日");
    struct Case {
        const char *name;
        std::string text;
        std::string records;
    } cases[] = {
        {"nothing", "", ""},
        {"blank lines", "\r\n\r\n\r\n", ""},
        {"lines beginning with CR or LF", "\r20020403.dat,a,1,t,5\r\n\n20020403.dat,a,1,t,6\r\n", ""},
        {"a line and its offset", "20020403.dat,\\Voredod\\DailyData,412,2002/04/03 21:05,57\r\n",
         d0403 + "@57"},
        {"the last line without its end",
         "20020403.dat,\\d,1,t,7\r\n20020401.dat,\\d,1,t,9", d0401 + "@9 " + d0403 + "@7"},
        {"sorted by day, then offset, whatever the order of the lines",
         "20020403.dat,\\d,1,t,90\r\n20020401.dat,\\d,1,t,4\r\n20020403.dat,\\d,1,t,12\r\n",
         d0401 + "@4 " + d0403 + "@12 " + d0403 + "@90"},
        {"five commas: a folder with a comma, offset 0", "20020403.dat,\\My,Diary,1,t,57\r\n",
         d0403 + "@0"},
        {"three commas: offset 0", "20020403.dat,\\d,1,57\r\n", d0403 + "@0"},
        {"no comma: the whole line is the name", "20020403.dat\r\n", d0403 + "@0"},
        {"the offset stops at its first non-digit", "20020403.dat,\\d,1,t,57x\r\n", d0403 + "@57"},
        {"seven digits", "2002043.dat,\\d,1,t,5\r\n", ""},
        {"a letter among the digits", "2002o403.dat,\\d,1,t,5\r\n", ""},
        {"month 13", "20021301.dat,\\d,1,t,5\r\n", ""},
        {"30 February", "20020230.dat,\\d,1,t,5\r\n", ""},
        {"29 February of a common year", "20030229.dat,\\d,1,t,5\r\n", ""},
        {"day 00", "20020400.dat,\\d,1,t,5\r\n", ""},
        {"before 1993", "19921231.dat,\\d,1,t,5\r\n", ""},
        {"a bad name among good ones", "20020401.dat,\\d,1,t,1\r\nnotes.dat,\\d,1,t,2\r\n"
                                       "20020403.dat,\\d,1,t,3\r\n", d0401 + "@1 " + d0403 + "@3"},
        {"29 February of a leap year", "20040229.dat,\\d,1,t,5\r\n",
         ToShiftJis(L"2004年02月29日") + "@5"},
    };
    // A case whose name is no date still expects kStatusOk: its line is dropped and the parse goes
    // on to the next one.
    for (const Case &c : cases) {
        MatchList list;
        EXPECT_EQ(ParseSearchResult(c.text.data(), c.text.size(), &list), kStatusOk) << c.name;
        EXPECT_EQ(Records(list), c.records) << c.name;
    }
}

class ReadSearchResultTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(kFolder));
    }
    void TearDown() override { RemoveFolderTree(kFolder); }
};

TEST_F(ReadSearchResultTest, MissingAndEmptyFilesHaveTheirStatuses)
{
    MatchList list;
    EXPECT_EQ(ReadSearchResult(kResult.c_str(), &list), kStatusOpenFailed);
    // ParseSearchResult takes an empty text as kStatusOk, as the table's first case shows; it is
    // ReadSearchResult that reports an empty file with a status of its own.
    ASSERT_TRUE(WriteFileBytes(kResult, ""));
    EXPECT_EQ(ReadSearchResult(kResult.c_str(), &list), kStatusResultEmpty);
    EXPECT_EQ(list.Count(), 0u);
}

// Far more records than a page of memory holds: the list grows as long as memory lasts.
TEST_F(ReadSearchResultTest, ALongResultFileIsReadWhole)
{
    const int kLines = 20000;
    std::string text;
    // The offsets run downwards, from 20000 on the first line to 1 on the last, so list[0] holds
    // offset 1 only if the records were sorted across the whole file.
    for (int line = 0; line < kLines; ++line)
        text += "20020403.dat,\\Voredod\\DailyData,412,2002/04/03 21:05," +
                std::to_string(kLines - line) + "\r\n";
    ASSERT_TRUE(WriteFileBytes(kResult, text));
    MatchList list;
    ASSERT_EQ(ReadSearchResult(kResult.c_str(), &list), kStatusOk);
    // Stops the test on a wrong count, because the checks below index up to the last record.
    ASSERT_EQ(list.Count(), static_cast<size_t>(kLines));
    EXPECT_EQ(list[0].offset, 1u);
    EXPECT_EQ(list[kLines - 1].offset, static_cast<uint64_t>(kLines));
    EXPECT_EQ(list[0].day, DayNumberOf(2002, 4, 3));
}

} // namespace
