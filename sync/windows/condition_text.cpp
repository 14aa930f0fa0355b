#include "condition_text.h"

#include <algorithm>

namespace {

constexpr wchar_t kFullWidthZero = 0xFF10;
constexpr wchar_t kFullWidthNine = 0xFF19;

} // namespace

std::wstring WithAsciiDigits(const std::wstring &text)
{
    std::wstring ascii = text;
    for (wchar_t &c : ascii) {
        if (c >= kFullWidthZero && c <= kFullWidthNine)
            c = static_cast<wchar_t>(L'0' + (c - kFullWidthZero));
    }
    return ascii;
}

bool OnlyDigits(const std::wstring &text)
{
    return std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}
