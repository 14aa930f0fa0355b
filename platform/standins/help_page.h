#pragma once
#include <string>
#include <string_view>
#include <vector>

// A help page as the viewer shows it: its title and its blocks of text, read from the page's
// HTML the way a browser would (white space collapsed, entities decoded, script and style
// contents left out, unknown tags ignored).

enum class BlockKind { kHeading1, kHeading2, kParagraph, kListItem, kTableRow };

struct TextRun {
    std::wstring text;
    bool bold = false;
    int link = -1;  // index into HelpPage::links, or -1
};

struct PageBlock {
    BlockKind kind = BlockKind::kParagraph;
    std::wstring marker;  // a list item's bullet or number
    std::vector<TextRun> runs;
};

struct HelpPage {
    std::wstring title;
    std::vector<PageBlock> blocks;
    std::vector<std::wstring> links;  // each link's address as written
};

HelpPage ParseHelpPage(std::wstring_view html);
