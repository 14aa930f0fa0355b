/*
 * Checks how a command line is turned into SyncOptions: one table sets lines beside the return
 * value and the six option values expected of them, and one loop parses and compares them. Refused
 * lines are compared as fully as accepted ones, because the options read from them are expected to
 * stay filled. The rows share no state, as the options are made anew for each.
 */
#include "command_line.h"

#include <gtest/gtest.h>

namespace {

// The last six members are checked on refused lines too, where L"" or false means that the option
// must still hold nothing.
struct Case {
    const wchar_t *line;
    bool accepted;
    const wchar_t *pcPattern;
    const wchar_t *devicePattern;
    bool useInstallFile;
    const wchar_t *dateFrom;
    const wchar_t *dateTo;
    const wchar_t *days;
};

TEST(ReadCommandLine, ReadsEveryForm)
{
    // Patterns come back in capitals. A lone /DT date fills both ends, so 19980615 gives 19980615
    // to 19980615, while an open end becomes 00000000 or 99999999. Digits after the eighth are
    // dropped: 1998060112 gives 19980601. /DY without a value gives 90, and no /DY leaves the days
    // empty.
    const Case cases[] = {
        {L"/PC c:\\diary\\*.d* /CE \\Voredod\\DailyData\\*.d*", true, L"C:\\DIARY\\*.D*",
         L"\\VOREDOD\\DAILYDATA\\*.D*", false, L"", L"", L""},
        // Switches anywhere, in any case; values with blanks end at the next switch.
        {L"/xm /pc C:\\My Diary\\*.d*   /dy", true, L"C:\\MY DIARY\\*.D*", L"", true, L"", L"",
         L"90"},
        {L"junk /DY 45 /PC  C:\\D\\*.D*/XM", true, L"C:\\D\\*.D*", L"", true, L"", L"", L"45"},
        // "/XM" counts only without "/CE"; text after it is ignored.
        {L"/PC C:\\D\\*.D* /XMLATER /CE \\D\\*.D*", true, L"C:\\D\\*.D*", L"\\D\\*.D*", false,
         L"", L"", L""},
        {L"/PC C:\\D\\*.D* /XM /DT 19980615", true, L"C:\\D\\*.D*", L"", true, L"19980615",
         L"19980615", L""},
        {L"/PC C:\\D\\*.D* /XM /DT 19980601-", true, L"C:\\D\\*.D*", L"", true, L"19980601",
         L"99999999", L""},
        {L"/PC C:\\D\\*.D* /XM /DT -19980630", true, L"C:\\D\\*.D*", L"", true, L"00000000",
         L"19980630", L""},
        {L"/PC C:\\D\\*.D* /XM /DT 19980601-19980630 trailing", true, L"C:\\D\\*.D*", L"", true,
         L"19980601", L"19980630", L""},
        {L"/PC C:\\D\\*.D* /XM /DT 1998060112-1998063012", true, L"C:\\D\\*.D*", L"", true,
         L"19980601", L"19980630", L""},
        {L"/PC C:\\D\\*.D* /XM /DT 199806-199807", true, L"C:\\D\\*.D*", L"", true, L"199806",
         L"199807", L""},
        {L"/DY 7/DT 19980601-19980630/PC C:\\D\\*.D*/XM", true, L"C:\\D\\*.D*", L"", true,
         L"19980601", L"19980630", L"7"},
        // The parameter errors.
        {L"/CE \\D\\*.D*", false, L"", L"\\D\\*.D*", false, L"", L"", L""},
        {L"/PC /CE \\D\\*.D*", false, L"", L"\\D\\*.D*", false, L"", L"", L""},
        {L"/PC C:\\D\\*.D*", false, L"C:\\D\\*.D*", L"", false, L"", L"", L""},
        {L"/PC C:\\D\\*.D* /XM /DT", false, L"C:\\D\\*.D*", L"", true, L"", L"", L""},
        {L"/PC C:\\D\\*.D* /XM /DT /DY 3", false, L"C:\\D\\*.D*", L"", true, L"", L"", L"3"},
        // "/CE" given empty is read; the start-up reports the empty device pattern.
        {L"/PC C:\\D\\*.D* /CE", true, L"C:\\D\\*.D*", L"", false, L"", L"", L""},
    };
    for (const Case &c : cases) {
        SyncOptions options;
        // EXPECT lets the remaining rows run after a mismatch, and the streamed line tells which
        // row failed.
        EXPECT_EQ(ReadCommandLine(c.line, options), c.accepted) << c.line;
        EXPECT_EQ(options.pcPattern, c.pcPattern) << c.line;
        EXPECT_EQ(options.devicePattern, c.devicePattern) << c.line;
        EXPECT_EQ(options.useInstallFile, c.useInstallFile) << c.line;
        EXPECT_EQ(options.dateFrom, c.dateFrom) << c.line;
        EXPECT_EQ(options.dateTo, c.dateTo) << c.line;
        EXPECT_EQ(options.days, c.days) << c.line;
    }
}

} // namespace
