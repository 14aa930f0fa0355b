/*
 * Runs the link rewriting over the real built help pages, not made-up text, to show that their
 * links have the form the rewriting expects. Each page must also be valid Shift-JIS before it is
 * rewritten.
 */
#include "help_links.h"

#include "device_testing.h"
#include "install_location.h"

#include <gtest/gtest.h>

namespace {

// The pages as built for the device.
std::string BuiltPage(std::string_view pageName)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(HELP_PAGES_FOLDER + WideFolder(pageName), &bytes)) << pageName;
    return bytes;
}

// With no output buffer the call only measures, and it returns 0 on an invalid byte sequence. An
// empty page gives 0 as well and so fails.
bool IsShiftJis(const std::string &bytes)
{
    return MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                               nullptr, 0) > 0;
}

const std::string kFolder = "\\My Documents\\\x83\x78\x83\x82\x93\xfa\x8e\x8f";  // ベモ日誌

TEST(HelpPagesTest, TheMainPageLinksEveryPageThroughTheInstallFolder)
{
    std::string page = BuiltPage(kMainPageName);
    ASSERT_TRUE(IsShiftJis(page));
    ASSERT_TRUE(PointMainPageAt(page, kFolder));
    for (std::string_view pageName : kSubPageNames)
        EXPECT_NE(page.find("href=\"" + kFolder + std::string(pageName) + "\""), std::string::npos) << pageName;

    std::string again = page;
    ASSERT_TRUE(PointMainPageAt(again, kFolder));
    EXPECT_EQ(again, page);
}

TEST(HelpPagesTest, EveryPageLinksBackToTheMainPage)
{
    for (std::string_view pageName : kSubPageNames) {
        std::string page = BuiltPage(pageName);
        ASSERT_TRUE(IsShiftJis(page)) << pageName;
        // Setup itself lets NotFound pass, so only this demand for Rewritten catches a built page
        // without its link back.
        ASSERT_EQ(PointSubPageAt(page, kFolder), LinkRewrite::Rewritten) << pageName;
        EXPECT_NE(page.find("href=\"" + kFolder + "\\vemo.htp\""), std::string::npos) << pageName;
    }
}

}  // namespace
