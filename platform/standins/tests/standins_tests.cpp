#include "command_argument.h"
#include "html_text.h"
#include "web_address.h"

#include <gtest/gtest.h>

TEST(HtmlToText, DropsTagsAndScriptsAndBreaksBlocks)
{
    EXPECT_EQ(HtmlToText(L"<html><head><title>目次</title><style>p{x:1}</style>"
                         L"<script>var a = '<p>';</script></head>"
                         L"<body><h1>ベモ日誌</h1><p>週の   表示\n と <b>移動</b></p>"
                         L"<ul><li>A<li>B</ul></body></html>"),
              L"目次\r\nベモ日誌\r\n週の 表示 と 移動\r\nA\r\nB\r\n");
}

TEST(HtmlToText, DecodesEntitiesAndLeavesBrokenOnes)
{
    EXPECT_EQ(HtmlToText(L"a &amp; b &lt;c&gt; &#26085;&#x8A8C; &bogus; &"), L"a & b <c> 日誌 &bogus; &");
}

TEST(WebAddress, OnlyHttpAndHttpsAddressesAreOpened)
{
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
    EXPECT_EQ(CommandArgument(L"  \\My Documents\\vemo.htp \r\n"), L"\\My Documents\\vemo.htp");
    EXPECT_EQ(CommandArgument(L"\"\\Voredod\\vemo.htp\""), L"\\Voredod\\vemo.htp");
    EXPECT_EQ(CommandArgument(L""), L"");
}
