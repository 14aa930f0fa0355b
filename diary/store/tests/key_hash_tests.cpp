/*
 * Checks how a diary key is turned into its stored hash text, recognised in a settings field and
 * compared with what is typed. The tests make real hashes through one helper, then cut, alter or
 * extend the text at positions found from its "$" separators. Each salt is new, so no test
 * compares with a fixed hash; they look at the form of the text and at whether a key matches it.
 * The later tests work on whole fields, where the units after the terminator count too.
 */
#include "key_hash.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

constexpr wchar_t kScheme[] = L"PBKDF2-HMAC-SHA256$";

std::wstring HashOf(const wchar_t *key)
{
    // As wide as the lockKey field of the settings record, so a hash that fits here fits there.
    wchar_t field[520];
    EXPECT_TRUE(HashKey(key, field, std::size(field)));
    return field;
}

TEST(KeyHashTest, HashNamesItsSchemeAndCountAndOutgrowsEveryKey)
{
    std::wstring hash = HashOf(L"ひみつ");
    // With position 0, rfind can match only at the very start, which makes this a prefix check.
    EXPECT_EQ(hash.rfind(kScheme + std::to_wstring(kKeyHashIterations) + L"$", 0), 0u) << hash;
    // A hash longer than the longest key cannot be taken for a key by its length; the upper bound
    // leaves room for the terminator in a field of 520.
    EXPECT_GT(hash.size(), size_t(kMaxKeyLength));
    EXPECT_LT(hash.size(), 520u);
    EXPECT_EQ(hash.find_first_not_of(L"PBKDF2-HMACSHA256$0123456789abcdef"), std::wstring::npos) << hash;
    EXPECT_TRUE(IsKeyHash(hash.c_str()));
    EXPECT_FALSE(IsKeyHash(kNoKeyMarker));
    // The stored text, typed in as the key, must not open the diary.
    EXPECT_FALSE(KeyMatches(hash.c_str(), hash.c_str()));
}

TEST(KeyHashTest, KeysAreComparedCharacterForCharacter)
{
    // Case, full-width and half-width forms all count as differences, and neither a shortened nor
    // a lengthened key matches.
    const struct {
        const wchar_t *key;
        const wchar_t *typed;
        bool matches;
    } cases[] = {
        {L"Secret1", L"Secret1", true},
        {L"ひみつのカギ", L"ひみつのカギ", true},
        {L"Secret1", L"secret1", false},
        {L"Secret1", L"SECRET1", false},
        {L"ABC123", L"ＡＢＣ１２３", false},
        {L"ｶｷﾞ", L"カギ", false},
        {L"Secret1", L"Secret", false},
        {L"Secret1", L"Secret12", false},
        {L"Secret1", L"", false},
        {L"Secret1", kNoKeyMarker, false},
    };
    for (const auto &c : cases) {
        std::wstring hash = HashOf(c.key);
        EXPECT_EQ(KeyMatches(hash.c_str(), c.typed), c.matches) << c.key << L" / " << c.typed;
    }
    std::wstring longest(kMaxKeyLength, L'鍵');
    EXPECT_TRUE(KeyMatches(HashOf(longest.c_str()).c_str(), longest.c_str()));
}

// A stored key field: these units, NULs after them to the field's width.
std::wstring StoredField(const std::wstring &units)
{
    // As many units are replaced as are put in, so the field stays 520 long; 520 units leave no
    // terminator at all.
    std::wstring field(520, L'\0');
    field.replace(0, units.size(), units);
    return field;
}

TEST(KeyHashTest, KeyFieldIsAClearKeyOnlyWhenItHoldsNothingElse)
{
    const std::wstring hash = HashOf(L"ひみつ");
    // Read only up to its first NUL, the first half would look like a clear key, and a hash with a
    // NUL at its start like no key. Both must come out as damaged, so the units after the NUL have
    // to be looked at.
    std::wstring cutHash = hash;
    cutHash[hash.size() / 2] = L'\0';
    std::wstring hashCutAtItsStart = hash;
    hashCutAtItsStart[0] = L'\0';
    // Leftovers after the terminator are accepted behind the no-key marker only; behind a clear
    // key or a hash they mean damage. A clear key may have 260 characters, and 261 is already
    // damage.
    const struct {
        const char *name;
        std::wstring units;
        KeyFieldKind kind;
    } cases[] = {
        {"clear key", L"Secret1", KeyFieldKind::clearKey},
        {"clear key of 260 characters", std::wstring(260, L'鍵'), KeyFieldKind::clearKey},
        {"hash", hash, KeyFieldKind::hash},
        {"no-key marker", kNoKeyMarker, KeyFieldKind::noKey},
        {"marker over an older, longer key", std::wstring(kNoKeyMarker) + L'\0' + L"ret12", KeyFieldKind::noKey},
        {"only NULs", L"", KeyFieldKind::noKey},
        {"NUL in the middle of a hash", cutHash, KeyFieldKind::damaged},
        {"NUL at the start of a hash", hashCutAtItsStart, KeyFieldKind::damaged},
        {"hash with more after its end", hash + L'\0' + L"ab", KeyFieldKind::damaged},
        {"clear key with more after its end", std::wstring(L"abc") + L'\0' + L"def", KeyFieldKind::damaged},
        {"control character", L"ab\x01" L"c", KeyFieldKind::damaged},
        {"half a surrogate pair", L"ab\xdc00" L"c", KeyFieldKind::damaged},
        {"261 characters", std::wstring(261, L'k'), KeyFieldKind::damaged},
        {"no terminator", std::wstring(520, L'k'), KeyFieldKind::damaged},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring field = StoredField(c.units);
        EXPECT_EQ(KindOfKeyField(field.data(), field.size()), c.kind);
    }
}

TEST(KeyHashTest, EveryHashHasANewSalt)
{
    std::wstring first = HashOf(L"ひみつ");
    std::wstring second = HashOf(L"ひみつ");
    // The size of kScheme includes its NUL, so size - 1 = 19 is the index of the first digit of
    // the count. The "$" found from there ends the count, and the salt starts one further on.
    size_t saltStart = first.find(L'$', std::size(kScheme) - 1) + 1;
    size_t saltEnd = first.find(L'$', saltStart);
    ASSERT_NE(saltEnd, std::wstring::npos);
    EXPECT_NE(first.substr(saltStart, saltEnd - saltStart), second.substr(saltStart, saltEnd - saltStart));
    // Both texts accept the key although their salts differ, since KeyMatches gets nothing but the
    // stored text and the typed key.
    EXPECT_TRUE(KeyMatches(first.c_str(), L"ひみつ"));
    EXPECT_TRUE(KeyMatches(second.c_str(), L"ひみつ"));
}

// Every part of the stored text takes part in the check.
TEST(KeyHashTest, AChangeAnywhereInTheHashRefusesTheKey)
{
    const std::wstring hash = HashOf(L"ひみつ");
    size_t countAt = std::size(kScheme) - 1;
    size_t saltAt = hash.find(L'$', countAt) + 1;
    size_t digestAt = hash.find(L'$', saltAt) + 1;
    for (size_t at : {countAt, saltAt, saltAt + 100, digestAt, hash.size() - 1}) {
        std::wstring changed = hash;
        // A "1" becomes "2" and anything else "1", so the character does change, and to a digit
        // valid in the count and in the hex parts. The text therefore stays well formed, and the
        // refusal comes from the comparison, not from the form.
        changed[at] = changed[at] == L'1' ? L'2' : L'1';
        EXPECT_TRUE(IsKeyHash(changed.c_str())) << at;
        EXPECT_FALSE(KeyMatches(changed.c_str(), L"ひみつ")) << at;
    }
}

TEST(KeyHashTest, OnlyAWholeWellFormedTextIsAHash)
{
    const std::wstring hash = HashOf(L"ひみつ");
    size_t countAt = std::size(kScheme) - 1;
    size_t saltAt = hash.find(L'$', countAt) + 1;
    // saltAt - 1 is the "$" before the salt, so the count can be swapped with its separator kept.
    // Refused are a count that is missing, 0, 9999, 1000001 or ten digits long, a capital hex
    // digit, a salt two digits short and a scheme name in small letters.
    const std::wstring broken[] = {
        L"",
        L"ひみつ",
        std::wstring(kScheme),
        hash.substr(0, hash.size() - 1),
        hash + L"0",
        hash.substr(0, countAt) + L"0" + hash.substr(saltAt - 1),
        hash.substr(0, countAt) + hash.substr(saltAt - 1),
        hash.substr(0, countAt) + L"1234567890" + hash.substr(saltAt - 1),
        hash.substr(0, countAt) + L"9999" + hash.substr(saltAt - 1),
        hash.substr(0, countAt) + L"1000001" + hash.substr(saltAt - 1),
        hash.substr(0, saltAt) + L"A" + hash.substr(saltAt + 1),
        hash.substr(0, saltAt) + hash.substr(saltAt + 2),
        L"pbkdf2-hmac-sha256" + hash.substr(countAt - 1),
    };
    for (const std::wstring &text : broken) {
        EXPECT_FALSE(IsKeyHash(text.c_str())) << text;
        EXPECT_FALSE(KeyMatches(text.c_str(), L"ひみつ")) << text;
    }
}

TEST(KeyHashTest, ClearKeyFieldIsSealedWithoutATraceOfTheKey)
{
    wchar_t field[520];
    // Filled with non-NUL characters first, so that units left uncleared behind the hash would
    // show up below.
    for (wchar_t &c : field)
        c = L'鍵';
    wcscpy_s(field, L"ひみつ");
    ASSERT_TRUE(SealKeyField(field, std::size(field)));
    EXPECT_TRUE(IsKeyHash(field));
    EXPECT_TRUE(KeyMatches(field, L"ひみつ"));
    size_t length = wcslen(field);
    // Starts at the terminator itself, so the whole rest of the field must be NUL.
    for (size_t i = length; i < std::size(field); ++i)
        ASSERT_EQ(field[i], L'\0') << i;

    // A hash or the marker is already sealed and stays exactly as it is.
    const std::wstring sealed = field;
    ASSERT_TRUE(SealKeyField(field, std::size(field)));
    EXPECT_EQ(sealed, field);
    wcscpy_s(field, kNoKeyMarker);
    ASSERT_TRUE(SealKeyField(field, std::size(field)));
    EXPECT_STREQ(field, kNoKeyMarker);
}

TEST(KeyHashTest, FieldTooSmallForTheHashIsLeftAsItWas)
{
    wchar_t field[260] = L"ひみつ";
    // A different key from the one in the field, so that even a partly written result would show
    // in the last check.
    EXPECT_FALSE(HashKey(L"かぎ", field, std::size(field)));
    EXPECT_FALSE(SealKeyField(field, std::size(field)));
    EXPECT_STREQ(field, L"ひみつ");
}

} // namespace
