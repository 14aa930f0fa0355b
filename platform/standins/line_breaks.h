#pragma once
#include <string_view>
#include <vector>

// Where the lines of a Japanese text may end, as a Japanese page sets them: no line begins with
// a closing mark or a small kana, none ends with an opening mark, a Latin word is broken only
// at a space; anywhere else between two characters a line may end.

// Whether a line may begin at the character at `at` (0 < at < text.size()).
bool MayStartLineAt(std::wstring_view text, size_t at);

// The positions at which each line after the first begins, laying the text out greedily in
// lines `firstWidth` and then `width` wide, with `advances[i]` the width of character i.
// No line begins before `keepFrom` (a bullet stays on the line of its text). Spaces that end a
// line take no room; a word longer than a line is cut where the line is full.
std::vector<size_t> LineStarts(std::wstring_view text, const std::vector<int> &advances, int firstWidth,
                               int width, size_t keepFrom = 0);
