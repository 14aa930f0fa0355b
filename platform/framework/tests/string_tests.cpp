/*
 * Pins down how CString treats text and positions: cutting with out-of-range arguments, searching,
 * changing case and trimming in place, formatting, raw buffer access, joining and ordering. Each
 * test builds its own strings, so they share no state and can run in any order.
 */
#include <gtest/gtest.h>
#include "framework.h"

namespace {

TEST(String, PartsAreClampedToTheText)
{
    // The text has 16 characters with the last backslash at 11, so Left(11) ends just before it. A
    // negative start for Mid counts as 0 without shortening the count: Mid(-5, 3) still gives
    // three characters.
    CString text(L"/PC C:\\DATA\\*.D*");
    struct Case {
        CString actual;
        const wchar_t *expected;
    } cases[] = {
        {text.Left(3), L"/PC"},
        {text.Left(99), L"/PC C:\\DATA\\*.D*"},
        {text.Left(-1), L""},
        {text.Right(4), L"*.D*"},
        {text.Right(99), L"/PC C:\\DATA\\*.D*"},
        {text.Mid(4, 2), L"C:"},
        {text.Mid(4), L"C:\\DATA\\*.D*"},
        {text.Mid(99, 2), L""},
        {text.Mid(-5, 3), L"/PC"},
        {text.Mid(14, 10), L"D*"},
        {text.Left(text.ReverseFind(L'\\')), L"/PC C:\\DATA"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(text.GetAt(99), L'\0');
    EXPECT_EQ(text[0], L'/');
}

TEST(String, FindGivesPositionsOrMinusOne)
{
    CString text(L"-f200204031230 -AM \"会議\"");
    EXPECT_EQ(text.Find(L' '), 14);
    EXPECT_EQ(text.Find(L' ', 15), 18);
    EXPECT_EQ(text.Find(L"\""), 19);
    EXPECT_EQ(text.Find(L"会議"), 20);
    EXPECT_EQ(text.Find(L'x'), -1);
    EXPECT_EQ(text.Find(L' ', 99), -1);
    // "-A" does occur, at 15: a negative start finds nothing, whereas Mid clamps one to 0.
    EXPECT_EQ(text.Find(L"-A", -1), -1);
    EXPECT_EQ(text.ReverseFind(L'"'), 22);
    EXPECT_EQ(text.ReverseFind(L'x'), -1);
}

TEST(String, CaseAndBlanks)
{
    CString line(L"/pc c:\\Data\\*.d* /dt 19980601-  ");
    line.MakeUpper();
    EXPECT_EQ(line, L"/PC C:\\DATA\\*.D* /DT 19980601-  ");
    line.TrimRight();
    EXPECT_EQ(line, L"/PC C:\\DATA\\*.D* /DT 19980601-");
    CString padded(L" \t x \r\n");
    padded.TrimLeft();
    EXPECT_EQ(padded, L"x \r\n");
    padded.TrimRight();
    EXPECT_EQ(padded, L"x");
}

TEST(String, FormatUsesWideConventions)
{
    CString text;
    text.Format(L"%d年%d月%d日%d時%d分", 2002, 4, 3, 12, 30);
    EXPECT_EQ(text, L"2002年4月3日12時30分");
    text.Format(L"今日の%2d時%2d分から%d分後", 9, 5, 15);
    EXPECT_EQ(text, L"今日の 9時 5分から15分後");
    text.Format(L"Error opening File [%s]", L"Sync.avi");
    EXPECT_EQ(text, L"Error opening File [Sync.avi]");
    text.Format(L"ADD_%d", 0);
    EXPECT_EQ(text, L"ADD_0");
    // The result of 1000 + 1 characters shows that long output is not cut off.
    CString longText(L'x', 1000);
    text.Format(L"%s!", static_cast<const wchar_t *>(longText));
    EXPECT_EQ(text.GetLength(), 1001);
}

TEST(String, BufferAndOperators)
{
    CString text;
    wchar_t *buffer = text.GetBuffer(10);
    wcscpy_s(buffer, 10, L"abc");
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"abc");
    EXPECT_EQ(text.GetLength(), 3);
    // Asking for the buffer again must keep "abc", as ReleaseBuffer(2) only cuts it to its first
    // two characters.
    text.GetBuffer(10);
    text.ReleaseBuffer(2);
    EXPECT_EQ(text, L"ab");

    CString joined = CString(L"C:\\") + L"DailyData" + L'\\' + CString(L"20020403.dat");
    EXPECT_EQ(joined, L"C:\\DailyData\\20020403.dat");
    EXPECT_EQ(L"x" + CString(L"y"), L"xy");
    // Order is decided at the first differing character, here '6' against '5' at index 6, so
    // zero-padded stamps sort by time.
    EXPECT_TRUE(CString(L"1998 06/15 12:10:54") > CString(L"1998 05/16"));
    EXPECT_TRUE(CString(L"1998 05/15 23:59:59") < CString(L"1998 05/16"));
    EXPECT_TRUE(CString(L"a") != CString(L"b"));
    EXPECT_EQ(CString(nullptr), L"");
    EXPECT_TRUE(CString(L"").IsEmpty());
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    // A count beyond the terminator stops at it.
    EXPECT_EQ(CString(L"ab", 9), L"ab");
}

} // namespace
