#include "shift_jis.h"

#include <climits>
#include <cstring>
#include <cwchar>

namespace {

constexpr UINT kShiftJis = 932;

// Characters that other systems type where the code page has a character of its own, written
// as that character. The code page reads those bytes back as its own characters (U+FF5E for
// 0x8160 and so on), so the table is used one way only.
struct Variant {
    wchar_t character;
    unsigned char lead;
    unsigned char trail;
};

constexpr Variant kVariants[] = {
    {L'\u301C', 0x81, 0x60},  // wave dash: 〜
    {L'\u2016', 0x81, 0x61},  // double vertical line: ∥
    {L'\u2212', 0x81, 0x7C},  // minus sign: －
    {L'\u00A2', 0x81, 0x91},  // cent sign: ￠
    {L'\u00A3', 0x81, 0x92},  // pound sign: ￡
    {L'\u00AC', 0x81, 0xCA},  // not sign: ￢
    {L'\u2014', 0x81, 0x5C},  // em dash: ―
};

const Variant *VariantOf(wchar_t character)
{
    for (const Variant &variant : kVariants)
        if (variant.character == character)
            return &variant;
    return nullptr;
}

int Fail(DWORD error)
{
    SetLastError(error);
    return 0;
}

// Converts a run without variants; capacity 0 measures. Without best fit, a character that has
// no form comes out as the default character and is reported, not written.
int ConvertRun(const wchar_t *run, size_t length, char *target, size_t capacity)
{
    if (length > INT_MAX || capacity > INT_MAX)
        return Fail(ERROR_INVALID_PARAMETER);
    BOOL usedDefault = FALSE;
    int bytes = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, run, static_cast<int>(length),
                                    target, static_cast<int>(capacity), nullptr, &usedDefault);
    if (bytes > 0 && usedDefault)
        return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return bytes;
}

// Where the converted bytes go; without a target they are only counted.
class ShiftJisOutput {
public:
    ShiftJisOutput(char *target, size_t capacity) : target(capacity > 0 ? target : nullptr), capacity(capacity) {}

    bool PutRun(const wchar_t *run, size_t length)
    {
        if (target && written == capacity)
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        int bytes = ConvertRun(run, length, target ? target + written : nullptr,
                               target ? capacity - written : 0);
        written += static_cast<size_t>(bytes);
        return bytes > 0 && Fits();
    }

    bool PutVariant(const Variant &variant)
    {
        if (target && capacity - written < 2)
            return Fail(ERROR_INSUFFICIENT_BUFFER);
        if (target) {
            target[written] = static_cast<char>(variant.lead);
            target[written + 1] = static_cast<char>(variant.trail);
        }
        written += 2;
        return Fits();
    }

    int Written() const { return static_cast<int>(written); }

private:
    bool Fits() const { return written <= INT_MAX || Fail(ERROR_INVALID_PARAMETER); }

    char *target;
    size_t capacity;
    size_t written = 0;
};

bool IsHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The UTF-16 units of the character at the start of text: 2 for a surrogate pair, otherwise 1.
size_t CharacterLength(const wchar_t *text, size_t left)
{
    return left >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]) ? 2 : 1;
}

bool HasForm(const wchar_t *character, size_t length)
{
    char bytes[8];
    return VariantOf(character[0]) || ConvertRun(character, length, bytes, sizeof bytes) > 0;
}

// Whether the character was named already.
bool AlreadyNamed(const wchar_t *names, const wchar_t *character, size_t length)
{
    size_t namesLength = wcslen(names);
    for (size_t at = 0; at + length <= namesLength; ++at)
        if (wmemcmp(names + at, character, length) == 0)
            return true;
    return false;
}

} // namespace

int WideToShiftJis(const wchar_t *text, int length, char *target, int capacity)
{
    if (!text || length == 0 || length < -1 || capacity < 0 || (capacity > 0 && !target))
        return Fail(ERROR_INVALID_PARAMETER);
    size_t count = length == -1 ? wcslen(text) + 1 : static_cast<size_t>(length);
    ShiftJisOutput output(target, static_cast<size_t>(capacity));
    for (size_t start = 0; start < count;) {
        size_t end = start;
        while (end < count && !VariantOf(text[end]))
            ++end;
        if (end > start && !output.PutRun(text + start, end - start))
            return 0;
        if (end < count && !output.PutVariant(*VariantOf(text[end])))
            return 0;
        start = end + 1;
    }
    return output.Written();
}

int NameUnstorableCharacters(const wchar_t *text, int length, wchar_t *names, size_t capacity)
{
    if (capacity == 0)
        return 0;
    names[0] = L'\0';
    if (!text)
        return 0;
    size_t count = length < 0 ? wcslen(text) : static_cast<size_t>(length);
    int named = 0;
    for (size_t at = 0; at < count && named < kNamedUnstorableCharacters;) {
        size_t units = CharacterLength(text + at, count - at);
        const wchar_t *character = text + at;
        at += units;
        if (character[0] == L'\0' || HasForm(character, units) || AlreadyNamed(names, character, units))
            continue;
        size_t used = wcslen(names);
        size_t separator = named > 0 ? 1 : 0;
        if (used + separator + units >= capacity)
            break;
        if (separator)
            names[used++] = L'、';
        wmemcpy(names + used, character, units);
        names[used + units] = L'\0';
        ++named;
    }
    return named;
}

bool IsShiftJisText(const char *bytes, size_t size)
{
    if (size == 0)
        return true;
    if (size > INT_MAX || memchr(bytes, '\0', size))
        return false;
    return MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size),
                               nullptr, 0) > 0;
}

bool ShiftJisToWide(const char *bytes, size_t size, std::wstring *text)
{
    text->clear();
    if (!IsShiftJisText(bytes, size))
        return false;
    int length = static_cast<int>(size);
    int needed = MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes, length, nullptr, 0);
    text->resize(needed > 0 ? needed : 0);
    return size == 0 ||
           MultiByteToWideChar(kShiftJis, MB_ERR_INVALID_CHARS, bytes, length, text->data(), needed) == needed;
}
