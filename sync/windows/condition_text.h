#pragma once
#include <string>

// The text of a conditions box with full-width digits, as a Japanese input method types them,
// read as their ASCII digits; every other character stays.
std::wstring WithAsciiDigits(const std::wstring &text);

// Whether a text holds nothing but ASCII digits (the empty text does).
bool OnlyDigits(const std::wstring &text);
