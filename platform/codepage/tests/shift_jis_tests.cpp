/*
 * Checks the conversions between wide text and Shift-JIS bytes in both directions, and the naming
 * of characters that cannot be stored. The writing tests go through Converted, which asks for the
 * size first and then fills a buffer of exactly that size, so the two calls must agree. The
 * remaining tests call the functions directly with tables of inputs and expected results, covering
 * terminators, capacities and malformed bytes.
 */
#include "shift_jis.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The bytes of a text without its terminator, or "<refused>" with the error when it fails.
std::string Converted(const std::wstring &text, DWORD *error = nullptr)
{
    // The explicit length leaves the terminator out of the count. An empty text would also come
    // back as "<refused>", since a length of 0 returns 0.
    int needed = WideToShiftJis(text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    // The error is read straight after the call, before another call can overwrite it.
    if (error)
        *error = needed == 0 ? GetLastError() : ERROR_SUCCESS;
    if (needed == 0)
        return "<refused>";
    std::string bytes(needed, '\0');
    EXPECT_EQ(WideToShiftJis(text.c_str(), static_cast<int>(text.size()), bytes.data(), needed), needed);
    return bytes;
}

TEST(ShiftJisTest, VariantsBecomeTheCodePagesOwnCharacters)
{
    // Literals are split where a digit follows a hex escape: "\x60" "12" would otherwise be read
    // as the single escape \x6012.
    struct Case {
        const wchar_t *text;
        const char *bytes;
    } cases[] = {
        {L"\u301C", "\x81\x60"},  // wave dash, as input methods on other systems type 〜
        {L"\uFF5E", "\x81\x60"},  // the code page's own 〜
        {L"\u2016", "\x81\x61"},
        {L"\u2212", "\x81\x7C"},
        {L"\u00A2", "\x81\x91"},
        {L"\u00A3", "\x81\x92"},
        {L"\u00AC", "\x81\xCA"},
        {L"\u2014", "\x81\x5C"},
        {L"10\u301C12時 \u22125\u00A3", "10\x81\x60" "12\x8E\x9E \x81\x7C" "5\x81\x92"},
        {L"予定? ｱｲｳ abc", "\x97\x5C\x92\xE8? \xB1\xB2\xB3 abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Converted(c.text), c.bytes) << static_cast<unsigned>(c.text[0]);
}

// The inputs include surrogate pairs and a lone high surrogate, \xD842, whose literal is split
// because the following b is itself a hex digit.
TEST(ShiftJisTest, CharactersWithoutAFormAreRefusedNotReplaced)
{
    // Without the check, é became "e" and the others "?".
    for (const wchar_t *text : {L"caf\u00E9", L"\U00020BB7野家", L"\U0001F600", L"\u2603", L"a\xD842" L"b",
                                L"\u00A5100"}) {
        DWORD error = 0;
        EXPECT_EQ(Converted(text, &error), "<refused>") << static_cast<unsigned>(text[0]);
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
    }
}

TEST(ShiftJisTest, TerminatedTextsAndTargetsTooSmall)
{
    const wchar_t *text = L"会議\u301C";
    // Three characters of two bytes each plus the terminator make 7.
    EXPECT_EQ(WideToShiftJis(text, -1, nullptr, 0), 7);
    char bytes[7];
    EXPECT_EQ(WideToShiftJis(text, -1, bytes, 7), 7);
    EXPECT_EQ(std::string(bytes), "\x89\xEF\x8B\x63\x81\x60");
    // 4 ends exactly after the second character, 5 splits the third, and 6 holds the whole text
    // but not its terminator.
    for (int capacity : {1, 4, 5, 6}) {
        EXPECT_EQ(WideToShiftJis(text, -1, bytes, capacity), 0) << capacity;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << capacity;
    }
    EXPECT_EQ(WideToShiftJis(nullptr, -1, bytes, 7), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(WideToShiftJis(text, 0, bytes, 7), 0);
}

TEST(ShiftJisTest, UnstorableCharactersAreNamedOnceEachInTheirOrder)
{
    struct Case {
        const wchar_t *text;
        const wchar_t *names;
        int named;
        // Counted in UTF-16 units including the terminator: é、è needs 4, so 3 leaves only é,
        // without a dangling separator. It must not exceed the 32 units of the names buffer below.
        size_t capacity;
    } cases[] = {
        {L"会議\u301C", L"", 0, 32},
        {L"\U00020BB7野家とcaf\u00E9と\U00020BB7", L"\U00020BB7、\u00E9", 2, 32},
        {L"\u00E9\u00E8\u00EA\u00EB\u00EC", L"\u00E9、\u00E8、\u00EA", 3, 32},
        {L"\u00E9\u00E8", L"\u00E9", 1, 3},  // cut to the capacity, never half a name
        {L"x\U0001F600", L"", 0, 2},         // no room for the pair
    };
    for (const Case &c : cases) {
        wchar_t names[32];
        int named = NameUnstorableCharacters(c.text, -1, names, c.capacity);
        EXPECT_EQ(std::wstring(names), c.names) << c.text;
        EXPECT_EQ(named, c.named) << c.text;
    }
}

TEST(ShiftJisTest, TextIsBytesOfCharactersWithoutNul)
{
    struct Case {
        // A std::string with its own length, so that a NUL can stand inside the bytes.
        std::string bytes;
        bool text;
    } cases[] = {
        {"", true},
        {"12:30 \x89\xEF\x8B\x63\r\n", true},
        {"\xB1\xB2", true},                 // half-width katakana
        {std::string("ab\0cd", 5), false},  // a NUL byte
        {"abc\x82", false},                 // a lead byte without its trail
        {"a\x81\x20z", false},              // a trail byte out of range
        {"a\x85\x40z", false},              // a row the code page leaves empty
        {"a\xA0z", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsShiftJisText(c.bytes.data(), c.bytes.size()), c.text) << c.bytes;
        // Starts non-empty so that a refusal which left the old text in place would fail the test.
        std::wstring decoded = L"old";
        EXPECT_EQ(ShiftJisToWide(c.bytes.data(), c.bytes.size(), &decoded), c.text) << c.bytes;
        if (!c.text) {
            EXPECT_EQ(decoded, L"");
        }
    }
    std::wstring decoded;
    // Six ASCII bytes, two double-byte characters and one single-byte katakana: 6 + 4 + 1 = 11.
    ASSERT_TRUE(ShiftJisToWide("12:30 \x89\xEF\x8B\x63\xB1", 11, &decoded));
    EXPECT_EQ(decoded, L"12:30 会議ｱ");
}

} // namespace
