#pragma once
#include "help_page.h"

#include <string>
#include <vector>

// A help page as one text for a rich edit control, with where each block, bold run and link
// lies in it. Positions count characters; blocks are separated by one "\r".
struct TextSpan {
    long start = 0;
    long end = 0;  // one past the last character
};

struct BlockSpan : TextSpan {
    BlockKind kind = BlockKind::kParagraph;
    long textStart = 0;  // after a list item's marker
};

struct LinkSpan : TextSpan {
    int link = -1;  // index into HelpPage::links
};

struct LaidOutPage {
    std::wstring text;
    std::vector<BlockSpan> blocks;
    std::vector<TextSpan> boldRuns;
    std::vector<LinkSpan> links;  // in the order they appear
};

LaidOutPage LayOutPage(const HelpPage &page);

// The page with a line break (the character kLineBreak) before each of the positions, in
// ascending order; every span keeps its characters.
constexpr wchar_t kLineBreak = L'\v';
LaidOutPage WithLineBreaks(const LaidOutPage &page, const std::vector<long> &breaks);

// The index of the link span that holds the character at the position, or -1.
int LinkAt(const std::vector<LinkSpan> &links, long position);
