/*
 * Checks the path of a help page from markup to laid out text, and the decisions on where a link
 * or an address may lead. The page tests call ParseHelpPage first, LayOutPage on its result and
 * WithLineBreaks on that layout. Spans are positions in the laid out text with the end not
 * included, so the expected numbers come from counting characters. The link, address and argument
 * tests work on plain strings.
 */
#include "command_argument.h"
#include "help_page.h"
#include "page_layout.h"
#include "page_link.h"
#include "web_address.h"

#include <gtest/gtest.h>

namespace {

// The page's blocks as text: kind letter, marker and runs, bold in [], links as <n:...>.
std::wstring Outline(const HelpPage &page)
{
    std::wstring outline;
    for (const PageBlock &block : page.blocks) {
        // Indexed by the number of the block's kind, so the names must stand in the order of
        // BlockKind's values.
        const wchar_t *kinds[] = {L"H1", L"H2", L"P", L"LI", L"TR"};
        outline += kinds[static_cast<int>(block.kind)];
        outline += L" " + block.marker + L"|";
        for (const TextRun &run : block.runs) {
            std::wstring text = run.bold ? L"[" + run.text + L"]" : run.text;
            // A link below 0 means that the run has none; otherwise it is an index into the page's
            // links.
            outline += run.link >= 0 ? L"<" + std::to_wstring(run.link) + L":" + text + L">" : text;
        }
        outline += L"\n";
    }
    return outline;
}

TEST(HelpPage, ReadsHeadingsParagraphsListsTablesAndLinks)
{
    // A run of spaces becomes one space, but a line end between two Japanese characters disappears
    // with the blanks around it, as in 表示 and と. After the Latin CE in the title it stays as a
    // space.
    HelpPage page = ParseHelpPage(
        L"<html><head><title> ベモ日誌CE\n ヘルプ </title><style>p{x:1}</style>"
        L"<script>var a = '<p>';</script></head><body>"
        L"<h1>ベモ日誌</h1><p>週の   表示\n と <b>移動</b>。改行の\nあと</p>"
        L"<ul><li><a href=\"\\Voredod\\vemo_about.htp\">ベモ日誌CE<b>について</b></a> ― 構成"
        L"<li><p>段落のある項目</p></ul>"
        L"<ol><li>一<li>二</ol>"
        L"<table><tr><th>ファイル</th><th>内容</th></tr><tr><td>a.dat</td><td>日</td></tr></table>"
        L"<p><a href='http://example.com/?a=1&amp;b=2'>Web</a> と <a name=x>名前だけ</a></p>"
        L"</body></html>");
    EXPECT_EQ(page.title, L"ベモ日誌CE ヘルプ");
    // Items without a closing tag still end where the next begins, and a paragraph inside an item
    // makes no block of its own. A link with a bold part gives two runs with the same link number,
    // and a row's cells share one block.
    EXPECT_EQ(Outline(page), L"H1 |ベモ日誌\n"
                             L"P |週の 表示と [移動]。改行のあと\n"
                             L"LI ・|<0:ベモ日誌CE><0:[について]> ― 構成\n"
                             L"LI ・|段落のある項目\n"
                             L"LI 1.|一\n"
                             L"LI 2.|二\n"
                             L"TR |[ファイル] ｜ [内容]\n"
                             L"TR |a.dat ｜ 日\n"
                             L"P |<1:Web> と 名前だけ\n");
    ASSERT_EQ(page.links.size(), 2u);
    EXPECT_EQ(page.links[0], L"\\Voredod\\vemo_about.htp");
    EXPECT_EQ(page.links[1], L"http://example.com/?a=1&b=2");
}

TEST(HelpPage, DecodesEntitiesAndLeavesBrokenOnes)
{
    // Decimal and hexadecimal references are decoded, an unknown name stays as written, and a tag
    // that is never closed is dropped with the space before it.
    HelpPage page = ParseHelpPage(L"a &amp; b &lt;c&gt; &#26085;&#x8A8C; &bogus; & <unclosed");
    EXPECT_EQ(Outline(page), L"P |a & b <c> 日誌 &bogus; &\n");
}

TEST(PageLayout, PlacesBlocksBoldRunsAndLinksInOneText)
{
    HelpPage page = ParseHelpPage(L"<h1>目次</h1><ul><li><a href=a.htp>A<b>B</b></a> c</li></ul>"
                                  L"<p>x <a href=b.htp>D</a></p>");
    LaidOutPage laidOut = LayOutPage(page);
    EXPECT_EQ(laidOut.text, L"目次\r・ AB c\rx D");
    ASSERT_EQ(laidOut.blocks.size(), 3u);
    // Counting from 0, 目次 takes 0 and 1, the \r is 2 and the bullet 3. The item ends at 9, the
    // position of the next \r, which belongs to no block.
    EXPECT_EQ(laidOut.blocks[1].start, 3);
    EXPECT_EQ(laidOut.blocks[1].end, 9);
    EXPECT_EQ(laidOut.blocks[1].kind, BlockKind::kListItem);
    ASSERT_EQ(laidOut.links.size(), 2u);
    // The plain A and the bold B were two runs, but they make one link span from 5 to 7. Position
    // 7 is therefore outside the link.
    EXPECT_EQ(laidOut.links[0].start, 5);
    EXPECT_EQ(laidOut.links[0].end, 7);
    EXPECT_EQ(laidOut.links[1].link, 1);
    EXPECT_EQ(laidOut.text.substr(laidOut.links[1].start, 1), L"D");
    ASSERT_EQ(laidOut.boldRuns.size(), 1u);
    EXPECT_EQ(laidOut.boldRuns[0].start, 6);
    EXPECT_EQ(LinkAt(laidOut.links, 6), 0);
    EXPECT_EQ(LinkAt(laidOut.links, 7), -1);
    EXPECT_EQ(LinkAt(laidOut.links, laidOut.links[1].start), 1);
}

// Breaks inside a link, at a block's start and at a link's end: every span keeps its text.
TEST(PageLayout, LineBreaksGoBetweenCharactersAndSpansKeepTheirText)
{
    HelpPage page = ParseHelpPage(L"<ul><li><a href=a.htp>AB<b>CD</b></a> e</li></ul><p>xy</p>");
    LaidOutPage laidOut = LayOutPage(page);
    ASSERT_EQ(laidOut.text, L"・ ABCD e\rxy");
    EXPECT_EQ(laidOut.blocks[0].textStart, 2);
    // The positions count in the text before any break goes in: 3 is B, 6 the space after D and 9
    // the x. A span's end at a break stays before it, so the link's end 6 becomes 7, moved only by
    // the break at 3. A start at a break moves past it, so the second block goes from 9 to 12.
    LaidOutPage broken = WithLineBreaks(laidOut, {3, 6, 9});
    EXPECT_EQ(broken.text, L"・ A\vBCD\v e\r\vxy");
    auto textOf = [&](const TextSpan &span) { return broken.text.substr(span.start, span.end - span.start); };
    EXPECT_EQ(textOf(broken.links[0]), L"A\vBCD");
    EXPECT_EQ(textOf(broken.boldRuns[0]), L"CD");
    EXPECT_EQ(textOf(broken.blocks[0]), L"・ A\vBCD\v e");
    EXPECT_EQ(textOf(broken.blocks[1]), L"xy");
    EXPECT_EQ(broken.blocks[0].textStart, 2);
}

TEST(PageLink, PagesOpenInTheViewerWebAddressesInTheBrowserNothingElse)
{
    const std::wstring current = L"C:\\Voredod\\vemo.htp";
    // A page address that starts with a backslash is kept, and others are joined to the current
    // page's folder. The part from # on is cut and slashes become backslashes, but dot parts stay
    // in the result. A page ending is not enough: the cases with a colon, with "..." or climbing
    // above the root are refused, with an empty address.
    struct Case {
        const wchar_t *link;
        LinkKind kind;
        const wchar_t *address;
    } cases[] = {
        {L"\\Voredod\\vemo_about.htp", LinkKind::kPage, L"\\Voredod\\vemo_about.htp"},
        {L"\\My Documents\\日誌\\vemo_user1.htp", LinkKind::kPage, L"\\My Documents\\日誌\\vemo_user1.htp"},
        {L"sub\\..\\.\\vemo_user2.htp", LinkKind::kPage, L"C:\\Voredod\\sub\\..\\.\\vemo_user2.htp"},
        {L"vemo_limit.HTP#top", LinkKind::kPage, L"C:\\Voredod\\vemo_limit.HTP"},
        {L"sub/page.html", LinkKind::kPage, L"C:\\Voredod\\sub\\page.html"},
        {L"#top", LinkKind::kPage, L"C:\\Voredod\\vemo.htp"},
        {L" https://example.com/a ", LinkKind::kWeb, L"https://example.com/a"},
        {L"C:\\windows\\notepad.exe", LinkKind::kRefused, L""},
        {L"\\Voredod\\DailiData.Sys", LinkKind::kRefused, L""},
        {L"file://\\Windows\\calc.exe", LinkKind::kRefused, L""},
        {L"mailto:someone@example.com", LinkKind::kRefused, L""},
        {L"javascript:alert(1).htp", LinkKind::kRefused, L""},
        {L"\\Voredod\\vemo.htp:stream.htp", LinkKind::kRefused, L""},
        {L"C:\\Voredod\\vemo_about.htp", LinkKind::kRefused, L""},
        {L"sub\\...\\..\\vemo.htm", LinkKind::kRefused, L""},
        {L"\\Voredod\\..\\..\\vemo.htm", LinkKind::kRefused, L""},
    };
    for (const Case &c : cases) {
        LinkTarget target = ResolveLink(c.link, current);
        EXPECT_EQ(target.kind, c.kind) << c.link;
        EXPECT_EQ(target.address, c.address) << c.link;
    }
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened)
{
    // The scheme may be in capitals, but a host must follow it, and a blank or a quotation mark
    // makes the address unfit.
    struct Case {
        const wchar_t *text;
        bool opened;
    } cases[] = {{L"http://example.com/a?b=1", true},  {L"HTTPS://example.com", true},
                 {L"file://\\Windows\\calc.exe", false}, {L"C:\\windows\\notepad.exe", false},
                 {L"http://", false},                     {L"http:///etc/passwd", false},
                 {L"http://a b", false},                  {L"http://a\"b", false},
                 {L"http://example.com -new-window", false}};
    for (const Case &c : cases)
        EXPECT_EQ(IsWebAddress(c.text), c.opened) << c.text;
}

TEST(CommandArgument, TrimsBlanksAndOneOuterPairOfQuotes)
{
    // Line ends count as blanks here, so a trailing \r\n goes too.
    EXPECT_EQ(CommandArgument(L"  \\My Documents\\vemo.htp \r\n"), L"\\My Documents\\vemo.htp");
    EXPECT_EQ(CommandArgument(L"\"\\Voredod\\vemo.htp\""), L"\\Voredod\\vemo.htp");
    EXPECT_EQ(CommandArgument(L""), L"");
}

} // namespace
