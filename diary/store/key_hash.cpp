/*
 * Turns a key into a salted hash text and checks typed keys against it. HashKey draws a salt, lets
 * Derive compute the digest and writes both as hex behind the iteration count; KeyMatches parses
 * that text and derives again with the salt and count found in it, so a hash made with another
 * count in range still matches. KindOfKeyField sorts out what a stored field holds, and
 * SealKeyField replaces a key in clear by its hash. No state is kept between calls.
 */
#include "key_hash.h"
#include "settings.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kScheme[] = L"PBKDF2-HMAC-SHA256";
constexpr size_t kSchemeLength = std::size(kScheme) - 1;
// Far more salt than its purpose needs: it is what makes every hash text longer than a key.
constexpr size_t kSaltBytes = 96;
constexpr size_t kDigestBytes = 32;
constexpr int kMaxIterationDigits = 9;
// Scheme, separators, iterations, salt, digest and the terminator.
constexpr size_t kLongestHash = kSchemeLength + 3 + kMaxIterationDigits + 2 * (kSaltBytes + kDigestBytes) + 1;
constexpr size_t kShortestHash = kSchemeLength + 3 + 1 + 2 * (kSaltBytes + kDigestBytes);
// At the least 18 + 3 + 1 + 256 = 278 characters, against 260 for the longest key: length alone
// keeps a key in clear from being taken for a hash.
static_assert(kShortestHash > kMaxKeyLength);
static_assert(kMostKeyHashIterations <= 999999999);

struct KeyHash {
    ULONGLONG iterations;
    UCHAR salt[kSaltBytes];
    UCHAR digest[kDigestBytes];
};

bool Derive(const wchar_t *key, const KeyHash &hash, UCHAR *digest)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG)))
        return false;
    auto *keyBytes = reinterpret_cast<PUCHAR>(const_cast<wchar_t *>(key));
    // The terminator is left out: a key of three characters gives 6 bytes.
    auto keySize = static_cast<ULONG>(wcslen(key) * sizeof(wchar_t));
    NTSTATUS status = BCryptDeriveKeyPBKDF2(algorithm, keyBytes, keySize, const_cast<PUCHAR>(hash.salt),
                                            kSaltBytes, hash.iterations, digest, kDigestBytes, 0);
    BCryptCloseAlgorithmProvider(algorithm, 0);
    return BCRYPT_SUCCESS(status);
}

wchar_t *PutHex(wchar_t *text, const UCHAR *bytes, size_t count)
{
    static constexpr wchar_t kDigits[] = L"0123456789abcdef";
    for (size_t i = 0; i < count; ++i) {
        *text++ = kDigits[bytes[i] >> 4];
        *text++ = kDigits[bytes[i] & 0xf];
    }
    return text;
}

// Takes lower case only, as PutHex writes it; an upper-case digit makes the whole hash invalid.
int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

// Reads exactly 2 * count hex digits; stops at the first other character, the terminator too.
const wchar_t *ReadHex(const wchar_t *text, UCHAR *bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        int high = HexValue(text[0]);
        // The second character is looked at only after a valid first one, so a text that ends here
        // is not read past its terminator. The digits 4 and f give 4 << 4 | 15 = 79.
        int low = high < 0 ? -1 : HexValue(text[1]);
        if (low < 0)
            return nullptr;
        bytes[i] = static_cast<UCHAR>(high << 4 | low);
        text += 2;
    }
    return text;
}

bool ParseHash(const wchar_t *field, KeyHash *hash)
{
    if (wcsncmp(field, kScheme, kSchemeLength) != 0 || field[kSchemeLength] != L'$')
        return false;
    const wchar_t *text = field + kSchemeLength + 1;
    hash->iterations = 0;
    int digits = 0;
    // Nine digits at most are taken, so a tenth is left standing where the $ must be and the text
    // is refused.
    for (; *text >= L'0' && *text <= L'9' && digits < kMaxIterationDigits; ++text, ++digits)
        hash->iterations = hash->iterations * 10 + (*text - L'0');
    if (digits == 0 || hash->iterations < kFewestKeyHashIterations ||
        hash->iterations > kMostKeyHashIterations || *text != L'$')
        return false;
    text = ReadHex(text + 1, hash->salt, kSaltBytes);
    if (!text || *text != L'$')
        return false;
    text = ReadHex(text + 1, hash->digest, kDigestBytes);
    return text && *text == L'\0';
}

// No control character and no half of a surrogate pair: what a key typed into a text box gives.
bool IsPrintableText(const wchar_t *text)
{
    for (; *text; ++text) {
        wchar_t c = *text;
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c == 0xfffe || c == 0xffff)
            return false;
        // At worst text[1] is the terminator, which is no low surrogate; a high half at the end
        // thus falls through to the refusal below.
        if (IS_HIGH_SURROGATE(c) && IS_LOW_SURROGATE(text[1])) {
            ++text;
            continue;
        }
        if (IS_HIGH_SURROGATE(c) || IS_LOW_SURROGATE(c))
            return false;
    }
    return true;
}

// Takes the same time wherever the digests differ.
bool SameDigest(const UCHAR *a, const UCHAR *b)
{
    UCHAR difference = 0;
    for (size_t i = 0; i < kDigestBytes; ++i)
        difference |= a[i] ^ b[i];
    return difference == 0;
}

} // namespace

bool HashKey(const wchar_t *key, wchar_t *field, size_t fieldSize)
{
    KeyHash hash{};
    hash.iterations = kKeyHashIterations;
    // The size is checked before anything else, so the copy at the end has room once the field is
    // wiped. The salt must be drawn before Derive, which reads it from hash.
    if (fieldSize < kLongestHash ||
        !BCRYPT_SUCCESS(BCryptGenRandom(nullptr, hash.salt, kSaltBytes, BCRYPT_USE_SYSTEM_PREFERRED_RNG)) ||
        !Derive(key, hash, hash.digest))
        return false;
    wchar_t text[kLongestHash];
    int length = swprintf(text, std::size(text), L"%ls$%llu$", kScheme, hash.iterations);
    if (length < 0)
        return false;
    wchar_t *end = PutHex(text + length, hash.salt, kSaltBytes);
    *end++ = L'$';
    *PutHex(end, hash.digest, kDigestBytes) = L'\0';
    // The key may be the field itself: nothing of it stays behind the hash.
    SecureZeroMemory(field, fieldSize * sizeof(wchar_t));
    wcscpy_s(field, fieldSize, text);
    return true;
}

bool IsKeyHash(const wchar_t *field)
{
    KeyHash hash;
    return ParseHash(field, &hash);
}

KeyFieldKind KindOfKeyField(const wchar_t *field, size_t width)
{
    // A field without a NUL in its width is refused before the string functions below, which rely
    // on a terminator, see it.
    size_t length = wcsnlen(field, width);
    if (length == width)
        return KeyFieldKind::damaged;
    // An older writer may have put the marker over a longer key: what follows it means nothing.
    if (wcscmp(field, kNoKeyMarker) == 0)
        return KeyFieldKind::noKey;
    // Anything after the text's end means it was cut short, not written so.
    if (std::any_of(field + length, field + width, [](wchar_t c) { return c != L'\0'; }))
        return KeyFieldKind::damaged;
    if (length == 0)
        return KeyFieldKind::noKey;
    if (IsKeyHash(field))
        return KeyFieldKind::hash;
    if (length <= kMaxKeyLength && IsPrintableText(field))
        return KeyFieldKind::clearKey;
    return KeyFieldKind::damaged;
}

bool KeyMatches(const wchar_t *field, const wchar_t *typed)
{
    KeyHash hash;
    // The no-key marker and a key in clear do not parse as a hash, so no typed text matches them.
    if (!ParseHash(field, &hash))
        return false;
    UCHAR digest[kDigestBytes];
    bool matches = Derive(typed, hash, digest) && SameDigest(digest, hash.digest);
    SecureZeroMemory(digest, sizeof digest);
    return matches;
}

bool SealKeyField(wchar_t *field, size_t fieldSize)
{
    // A field that already holds a hash is left as it is; hashing it again would make the hash
    // text itself the key.
    if (wcscmp(field, kNoKeyMarker) == 0 || IsKeyHash(field))
        return true;
    return HashKey(field, field, fieldSize);
}
