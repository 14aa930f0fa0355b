/*
 * Checks link rewriting on page text held in memory, from a single link up to whole main and sub
 * pages. The table tests compare both the result code and the text afterwards, so a link that is
 * refused or absent must also leave the text untouched. The page tests compare the complete text,
 * so a stray change outside the links shows up too.
 */
#include "help_links.h"

#include <gtest/gtest.h>

namespace {

// One page text with its expected outcome; where nothing is to be rewritten, rewritten repeats
// page.
struct LinkCase {
    const char *name;
    std::string page;
    LinkRewrite result;
    std::string rewritten;
};

// The folder part runs from the nearest quote before the page name up to the name: in
// "\Voredod\vemo_about.htp" it is \Voredod, which gives way to \New. An equals sign inside that
// stretch, or no quote before the name, makes the link invalid; a quote after the name does not
// help.
TEST(RewriteLinkTest, ReplacesWhatLiesBetweenTheQuoteAndThePageName)
{
    const LinkCase cases[] = {
        {"empty folder part", R"(<a href="\vemo_about.htp">)", LinkRewrite::Rewritten,
         R"(<a href="\New\vemo_about.htp">)"},
        {"old folder replaced", R"(<a href="\Voredod\vemo_about.htp">)", LinkRewrite::Rewritten,
         R"(<a href="\New\vemo_about.htp">)"},
        {"drive and spaces kept out", R"(x "C:\My Documents\Old\vemo_about.htp" y)",
         LinkRewrite::Rewritten, R"(x "\New\vemo_about.htp" y)"},
        {"equals sign before the name", R"(<a href=\Voredod\vemo_about.htp>)",
         LinkRewrite::Invalid, R"(<a href=\Voredod\vemo_about.htp>)"},
        {"equals sign between quote and name", R"("a=\vemo_about.htp")", LinkRewrite::Invalid,
         R"("a=\vemo_about.htp")"},
        {"no quote before the name", R"(\Old\vemo_about.htp)", LinkRewrite::Invalid,
         R"(\Old\vemo_about.htp)"},
        {"name at the very start", R"(\vemo_about.htp")", LinkRewrite::Invalid,
         R"(\vemo_about.htp")"},
        {"name absent", R"(<a href="\Voredod\vemo_user1.htp">)", LinkRewrite::NotFound,
         R"(<a href="\Voredod\vemo_user1.htp">)"},
        {"only the first occurrence", R"("\A\vemo_about.htp" "\B\vemo_about.htp")",
         LinkRewrite::Rewritten, R"("\New\vemo_about.htp" "\B\vemo_about.htp")"},
    };
    for (const LinkCase &c : cases) {
        std::string text = c.page;
        EXPECT_EQ(RewriteLink(text, "\\vemo_about.htp", "\\New"), c.result) << c.name;
        EXPECT_EQ(text, c.rewritten) << c.name;
    }
}

TEST(RewriteLinkTest, AShiftJisFolderGoesInByteForByte)
{
    // 表 ends in the byte of a backslash; the link still takes the whole folder.
    const std::string folder = "\\\x93\xfa\x8e\x8f\x95\x5c";
    std::string text = R"(<a href="\Voredod\vemo_limit.htp">)";
    ASSERT_EQ(RewriteLink(text, "\\vemo_limit.htp", folder), LinkRewrite::Rewritten);
    EXPECT_EQ(text, "<a href=\"" + folder + "\\vemo_limit.htp\">");
}

// All seven links carry the same old folder, so one text substitution yields the expected page for
// any new folder.
const std::string kMainPage =
    "<html><body><ul>\n"
    "<li><a href=\"\\Voredod\\vemo_about.htp\">about</a>\n"
    "<li><a href=\"\\Voredod\\vemo_user1.htp\">user 1</a>\n"
    "<li><a href=\"\\Voredod\\vemo_user2.htp\">user 2</a>\n"
    "<li><a href=\"\\Voredod\\vemo_verup.htp\">version</a>\n"
    "<li><a href=\"\\Voredod\\vemo_limit.htp\">limits</a>\n"
    "<li><a href=\"\\Voredod\\vemo_request.htp\">requests</a>\n"
    "<li><a href=\"\\Voredod\\vemo_other.htp\">other</a>\n"
    "</ul></body></html>\n";

// Replaces every occurrence of from, which must not be empty, or the loop would never end.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    // The search goes on behind the inserted text, so a replacement that contains from is not
    // replaced again.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST(PointMainPageAtTest, PointsAllSevenLinksAndKeepsTheRest)
{
    std::string text = kMainPage;
    ASSERT_TRUE(PointMainPageAt(text, "\\Program Files\\Vemo"));
    // The backslashes on both sides are part of the match, so only whole folder parts are
    // exchanged.
    EXPECT_EQ(text, Replaced(kMainPage, "\\Voredod\\", "\\Program Files\\Vemo\\"));

    // Running again with the same folder changes nothing; another folder replaces it.
    std::string again = text;
    ASSERT_TRUE(PointMainPageAt(again, "\\Program Files\\Vemo"));
    EXPECT_EQ(again, text);
    ASSERT_TRUE(PointMainPageAt(again, "\\V"));
    EXPECT_EQ(again, Replaced(kMainPage, "\\Voredod\\", "\\V\\"));
}

TEST(PointMainPageAtTest, AnInvalidLinkAnywhereMakesThePageInvalid)
{
    // The fifth link loses its quotes and folder, which puts the equals sign of href right before
    // the name. The six good links do not save the page.
    std::string text = Replaced(kMainPage, "\"\\Voredod\\vemo_limit.htp\"", "\\vemo_limit.htp");
    EXPECT_FALSE(PointMainPageAt(text, "\\New"));
}

TEST(PointMainPageAtTest, AMissingLinkIsLeftOut)
{
    // Only one of the seven links is present; the absent six are no error.
    std::string text = "<a href=\"\\Old\\vemo_other.htp\">";
    ASSERT_TRUE(PointMainPageAt(text, "\\New"));
    EXPECT_EQ(text, "<a href=\"\\New\\vemo_other.htp\">");
}

// The folder's closing backslash is replaced along with the folder, so "\Voredod\vemo.htp" and the
// bare "vemo.htp" both end as "\New\vemo.htp".
TEST(PointSubPageAtTest, PointsTheLinkBackToTheMainPage)
{
    const LinkCase cases[] = {
        {"old folder", R"(<a href="\Voredod\vemo.htp">back</a>)", LinkRewrite::Rewritten,
         R"(<a href="\New\vemo.htp">back</a>)"},
        {"bare name", R"(<a href="vemo.htp">back</a>)", LinkRewrite::Rewritten,
         R"(<a href="\New\vemo.htp">back</a>)"},
        {"equals sign", R"(<a href=vemo.htp>back</a>)", LinkRewrite::Invalid,
         R"(<a href=vemo.htp>back</a>)"},
        {"no link", R"(<p>no way back</p>)", LinkRewrite::NotFound, R"(<p>no way back</p>)"},
    };
    for (const LinkCase &c : cases) {
        std::string text = c.page;
        EXPECT_EQ(PointSubPageAt(text, "\\New"), c.result) << c.name;
        EXPECT_EQ(text, c.rewritten) << c.name;
    }
}

TEST(PointSubPageAtTest, APageOfAnySizeIsRewrittenWhole)
{
    // Far beyond the 10240 bytes a page once had to fit, and growing by the longer folder.
    std::string body(30000, 'x');
    // The link sits between two runs of 30000 bytes, so a cut at either end would show. Its folder
    // grows from 2 bytes to 201, which moves the second run by 199.
    std::string text = body + "<a href=\"\\V\\vemo.htp\">" + body;
    const std::string folder(200, 'f');
    ASSERT_EQ(PointSubPageAt(text, "\\" + folder), LinkRewrite::Rewritten);
    EXPECT_EQ(text, body + "<a href=\"\\" + folder + "\\vemo.htp\">" + body);
}

}  // namespace
