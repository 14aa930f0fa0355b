#pragma once

// Full-width letters, digits, common symbols, the ideographic space, the katakana middle dot and
// the yen sign become their half-width forms; everything else (kana, kanji, and the full-width
// symbols that have no safe ASCII form) stays. The text keeps its length. The destination holds
// at least as many characters as the source, plus its terminator. True when a character changed.
bool ToHalfWidth(const wchar_t *source, wchar_t *destination);

// One character of that conversion.
wchar_t HalfWidthOf(wchar_t c);
