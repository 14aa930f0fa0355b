/*
 * Turns HTML into a title, text blocks and a table of link addresses. ParseHelpPage splits the
 * input into tags and characters and feeds both to PageBuilder, which keeps the state between
 * them: the open block, list nesting, bold depth, current link and a waiting space. Characters
 * gather in runs that share one boldness and one link, while tags close or open blocks or change
 * how later characters are stored. Take has to come last, since it closes the final block and
 * moves the result out.
 */
#include "help_page.h"

#include <cwctype>

namespace {

constexpr wchar_t kBullet[] = L"・";
constexpr wchar_t kCellSeparator[] = L" ｜ ";

// Works character by character, so the copy is as long as the input and a position found in it
// also fits the original.
std::wstring Lowered(std::wstring_view text)
{
    std::wstring lowered(text);
    for (wchar_t &c : lowered)
        c = static_cast<wchar_t>(std::towlower(c));
    return lowered;
}

// The tag's name without "/" and attributes, in lower case.
std::wstring TagName(std::wstring_view tag)
{
    size_t start = tag.size() > 0 && tag[0] == L'/' ? 1 : 0;
    size_t end = start;
    while (end < tag.size() && !std::iswspace(tag[end]) && tag[end] != L'/' && tag[end] != L'>')
        ++end;
    return Lowered(tag.substr(start, end - start));
}

struct Entity {
    std::wstring_view name;
    wchar_t character;
};
constexpr Entity kEntities[] = {{L"amp", L'&'}, {L"lt", L'<'},    {L"gt", L'>'},
                                {L"quot", L'"'}, {L"apos", L'\''}, {L"nbsp", L' '}};

// Decodes the entity at text[at] ('&'); returns its length, or 0 when it is not one.
size_t DecodeEntity(std::wstring_view text, size_t at, wchar_t *decoded)
{
    size_t semicolon = text.find(L';', at);
    // Keeps a bare & from pairing with a distant semicolon. On 0 the callers treat the & as an
    // ordinary character.
    if (semicolon == std::wstring_view::npos || semicolon - at > 10)
        return 0;
    std::wstring_view name = text.substr(at + 1, semicolon - at - 1);
    if (name.size() > 1 && name[0] == L'#') {
        bool hex = name[1] == L'x' || name[1] == L'X';
        unsigned long value = 0;
        // For &#x3042; value goes 3, 48, 772, 12354 (0x3042), and the returned length is 8.
        for (wchar_t c : name.substr(hex ? 2 : 1)) {
            int digit = std::iswdigit(c) ? c - L'0' : hex && std::iswxdigit(c) ? std::towlower(c) - L'a' + 10 : -1;
            if (digit < 0)
                return 0;
            value = value * (hex ? 16 : 10) + digit;
            // Checked after each digit, so value cannot overflow; a code beyond one UTF-16 unit is
            // refused.
            if (value > 0xFFFF)
                return 0;
        }
        *decoded = static_cast<wchar_t>(value);
        return semicolon - at + 1;
    }
    for (const Entity &entity : kEntities) {
        if (name == entity.name) {
            *decoded = entity.character;
            return semicolon - at + 1;
        }
    }
    return 0;
}

std::wstring DecodeEntities(std::wstring_view text)
{
    std::wstring decoded;
    for (size_t i = 0; i < text.size();) {
        wchar_t c;
        size_t length = text[i] == L'&' ? DecodeEntity(text, i, &c) : 0;
        decoded += length > 0 ? c : text[i];
        i += length > 0 ? length : 1;
    }
    return decoded;
}

// The value of an attribute of a tag ("" when it has none), entities decoded.
std::wstring AttributeOf(std::wstring_view tag, std::wstring_view name)
{
    // Names are sought in the lowered copy, but the value is cut from the original, so an address
    // keeps its case.
    std::wstring lowered = Lowered(tag);
    for (size_t at = lowered.find(name); at != std::wstring::npos; at = lowered.find(name, at + 1)) {
        // Requires white space before the name, so data-href does not pass for href.
        bool starts = at > 0 && std::iswspace(lowered[at - 1]);
        size_t i = at + name.size();
        while (i < tag.size() && std::iswspace(tag[i]))
            ++i;
        if (!starts || i >= tag.size() || tag[i] != L'=')
            continue;
        ++i;
        while (i < tag.size() && std::iswspace(tag[i]))
            ++i;
        size_t end;
        if (i < tag.size() && (tag[i] == L'"' || tag[i] == L'\'')) {
            end = tag.find(tag[i], i + 1);
            ++i;
        } else {
            end = i;
            while (end < tag.size() && !std::iswspace(tag[end]))
                ++end;
        }
        return DecodeEntities(tag.substr(i, (end == std::wstring_view::npos ? tag.size() : end) - i));
    }
    return std::wstring();
}

// Japanese text runs on across a line break of the source without a space, as in a browser.
bool IsWide(wchar_t c)
{
    return c >= 0x2E80;
}

// Holds at most one open block, the last in page.blocks. Only Open adds blocks, and it sets the
// pointer anew right after, so growth of the vector cannot leave it dangling.
class PageBuilder {
public:
    void Text(wchar_t c)
    {
        if (inTitle) {
            AddTitleCharacter(c);
            return;
        }
        if (std::iswspace(c)) {
            if (open && !open->runs.empty()) {
                pendingSpace = true;
                // One line break among the blanks is enough: 日本, newline, 語 join without a space,
                // while foo, newline, bar get one, because both neighbours must be wide.
                spaceBreaksLine = spaceBreaksLine || c == L'\n' || c == L'\r';
            }
            return;
        }
        if (!open)
            Open(BlockKind::kParagraph);
        // A space between a link and other text is not part of the link.
        if (pendingSpace && !(spaceBreaksLine && IsWide(lastCharacter) && IsWide(c))) {
            // After a closed link AddToRun starts a plain run for the space; otherwise the space
            // joins the run before it and stays out of a link that begins next.
            if (open->runs.back().link >= 0)
                AddToRun(L' ');
            else
                open->runs.back().text += L' ';
        }
        pendingSpace = spaceBreaksLine = false;
        AddToRun(c);
        lastCharacter = c;
    }

    // Tags such as p and br at most close a block; the next visible character opens a paragraph in
    // Text if none is open.
    void Tag(std::wstring_view tag)
    {
        std::wstring name = TagName(tag);
        bool closing = !tag.empty() && tag[0] == L'/';
        if (name == L"title")
            inTitle = !closing;
        else if (name == L"h1" || name == L"h2" || name == L"h3" || name == L"h4" || name == L"h5" || name == L"h6")
            closing ? Close() : Open(name == L"h1" ? BlockKind::kHeading1 : BlockKind::kHeading2);
        else if (name == L"p" || name == L"div" || name == L"blockquote" || name == L"pre" ||
                 name == L"dt" || name == L"dd" || name == L"br" || name == L"hr")
            CloseUnlessEmpty();
        else if (name == L"ul" || name == L"ol")
            List(closing, name == L"ol");
        else if (name == L"li")
            closing ? Close() : OpenListItem();
        else if (name == L"table")
            Close();
        else if (name == L"tr")
            closing ? Close() : Open(BlockKind::kTableRow);
        else if (name == L"td" || name == L"th")
            Cell(closing, name == L"th");
        else if (name == L"b" || name == L"strong")
            Bold(closing);
        else if (name == L"a")
            Link(closing, tag);
    }

    HelpPage Take()
    {
        Close();
        size_t end = page.title.find_last_not_of(L' ');
        page.title.erase(end == std::wstring::npos ? 0 : end + 1);
        return std::move(page);
    }

private:
    void AddTitleCharacter(wchar_t c)
    {
        if (!std::iswspace(c))
            page.title += c;
        else if (!page.title.empty() && page.title.back() != L' ')
            page.title += L' ';
    }

    void AddToRun(wchar_t c)
    {
        std::vector<TextRun> &runs = open->runs;
        bool bold = boldDepth > 0;
        if (runs.empty() || runs.back().bold != bold || runs.back().link != link)
            runs.push_back(TextRun{L"", bold, link});
        runs.back().text += c;
    }

    void Open(BlockKind kind, std::wstring marker = L"")
    {
        // Closing first makes end tags optional: a second li or tr ends the one before it.
        Close();
        page.blocks.push_back(PageBlock{kind, std::move(marker), {}});
        open = &page.blocks.back();
        cells = 0;
    }

    // An empty block is dropped; the space after its last word is not kept.
    void Close()
    {
        if (open && open->runs.empty())
            page.blocks.pop_back();
        open = nullptr;
        pendingSpace = spaceBreaksLine = false;
    }

    // A paragraph inside a list item or a cell goes on in that block.
    void CloseUnlessEmpty()
    {
        // With li then p, the item is still empty and stays open for the text; the closing p ends
        // it, and the closing li finds nothing open.
        if (open && !open->runs.empty())
            Close();
    }

    void List(bool closing, bool ordered)
    {
        Close();
        if (!closing)
            lists.push_back(ordered ? 0 : -1);
        else if (!lists.empty())
            lists.pop_back();
    }

    void OpenListItem()
    {
        std::wstring marker = kBullet;
        // In an ol holding an item, a nested ul and another item, the markers run "1.", bullet,
        // "2.", since the inner list pushes its own entry and the outer count waits below it.
        if (!lists.empty() && lists.back() >= 0)
            marker = std::to_wstring(++lists.back()) + L".";
        Open(BlockKind::kListItem, marker);
    }

    void Cell(bool closing, bool header)
    {
        if (!open || open->kind != BlockKind::kTableRow)
            return;
        if (header)
            Bold(closing);
        if (closing)
            return;
        // Blanks between cells are dropped because the separator brings its own. It depends on the
        // cell count, not on text, so an empty first cell still keeps its column.
        pendingSpace = spaceBreaksLine = false;
        if (cells++ > 0)
            open->runs.push_back(TextRun{kCellSeparator, false, -1});
    }

    void Bold(bool closing)
    {
        // A depth, not a flag: text after a strong nested in b stays bold. Stray end tags stop at
        // 0.
        boldDepth = closing ? (boldDepth > 0 ? boldDepth - 1 : 0) : boldDepth + 1;
    }

    void Link(bool closing, std::wstring_view tag)
    {
        // Cleared first, so an end tag and an anchor without href both end the current link.
        link = -1;
        std::wstring address = closing ? L"" : AttributeOf(tag, L"href");
        if (!address.empty()) {
            page.links.push_back(address);
            link = static_cast<int>(page.links.size()) - 1;
        }
    }

    HelpPage page;
    PageBlock *open = nullptr;  // the last block of the page while text goes into it
    std::vector<int> lists;     // per open list: the last number given, or -1 for bullets
    int cells = 0;
    int boldDepth = 0;
    int link = -1;
    bool inTitle = false;
    bool pendingSpace = false;
    bool spaceBreaksLine = false;
    wchar_t lastCharacter = 0;
};

} // namespace

HelpPage ParseHelpPage(std::wstring_view html)
{
    PageBuilder builder;
    size_t i = 0;
    while (i < html.size()) {
        wchar_t c = html[i];
        if (c == L'<') {
            size_t close = html.find(L'>', i);
            if (close == std::wstring_view::npos)
                break;
            std::wstring_view tag = html.substr(i + 1, close - i - 1);
            std::wstring name = TagName(tag);
            i = close + 1;
            if ((name == L"script" || name == L"style") && !tag.empty() && tag[0] != L'/') {
                // Such contents may hold < and >, so they are skipped up to the end tag, which the
                // next round reads as an ordinary tag. Without one, the rest of the page is
                // skipped.
                size_t end = Lowered(html.substr(i)).find(L"</" + name);
                i = end == std::wstring::npos ? html.size() : i + end;
            } else if (!tag.empty() && tag[0] != L'!') {
                builder.Tag(tag);
            }
            continue;
        }
        wchar_t decoded;
        size_t length = c == L'&' ? DecodeEntity(html, i, &decoded) : 0;
        builder.Text(length > 0 ? decoded : c);
        i += length > 0 ? length : 1;
    }
    return builder.Take();
}
