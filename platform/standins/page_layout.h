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

// The index of the link span that holds the character at the position, or -1.
int LinkAt(const std::vector<LinkSpan> &links, long position);
