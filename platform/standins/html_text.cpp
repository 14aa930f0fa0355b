/*
 * Reduces an HTML page to plain text. HtmlToText cuts the input into tags and characters: block
 * tags, opening or closing, ask TextBuilder for a line break, script and style contents are
 * skipped, and other tags leave nothing behind. TextBuilder holds a blank back until a visible
 * character follows, so neither blanks nor breaks pile up. Take moves the text out and therefore
 * comes last.
 */
#include "html_text.h"

#include <cwctype>

namespace {

// Includes title, so the page's title comes out as a line of its own.
constexpr std::wstring_view kBlockTags[] = {L"br", L"p", L"div", L"li", L"tr", L"h1", L"h2", L"h3",
                                            L"h4", L"h5", L"h6", L"hr", L"ul", L"ol", L"table",
                                            L"title", L"dt", L"dd", L"blockquote", L"pre"};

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

bool IsBlockTag(const std::wstring &name)
{
    for (std::wstring_view block : kBlockTags) {
        if (name == block)
            return true;
    }
    return false;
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
    // Stops a bare & from reaching for a distant semicolon; the caller then keeps it as text.
    if (semicolon == std::wstring_view::npos || semicolon - at > 10)
        return 0;
    std::wstring_view name = text.substr(at + 1, semicolon - at - 1);
    if (name.size() > 1 && name[0] == L'#') {
        bool hex = name[1] == L'x' || name[1] == L'X';
        unsigned long value = 0;
        for (wchar_t c : name.substr(hex ? 2 : 1)) {
            int digit = std::iswdigit(c) ? c - L'0' : hex && std::iswxdigit(c) ? std::towlower(c) - L'a' + 10 : -1;
            if (digit < 0)
                return 0;
            // For &#65; value goes 6, then 65, the letter A, and the returned length is 5.
            value = value * (hex ? 16 : 10) + digit;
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

class TextBuilder {
public:
    void AddCharacter(wchar_t c)
    {
        if (std::iswspace(c)) {
            // Blanks at the start or after a line break are forgotten; elsewhere any number of
            // them becomes one space.
            pendingSpace = !text.empty() && text.back() != L'\n';
            return;
        }
        if (pendingSpace)
            text += L' ';
        pendingSpace = false;
        text += c;
    }
    void AddLineBreak()
    {
        pendingSpace = false;
        // Two paragraphs a and b give a, one break, b: the first p finds no text yet, and the
        // second finds the break written by the closing tag before it.
        if (!text.empty() && text.back() != L'\n')
            text += L"\r\n";
    }
    std::wstring Take() { return std::move(text); }

private:
    std::wstring text;
    bool pendingSpace = false;
};

} // namespace

std::wstring HtmlToText(std::wstring_view html)
{
    TextBuilder out;
    size_t i = 0;
    while (i < html.size()) {
        wchar_t c = html[i];
        if (c == L'<') {
            size_t close = html.find(L'>', i);
            // An unfinished tag ends the conversion, and the text gathered so far is returned.
            if (close == std::wstring_view::npos)
                break;
            std::wstring_view tag = html.substr(i + 1, close - i - 1);
            std::wstring name = TagName(tag);
            bool opening = !tag.empty() && tag[0] != L'/';
            i = close + 1;
            if (opening && (name == L"script" || name == L"style")) {
                // Lowering keeps the length, so end also fits html. Reading resumes at the end tag
                // itself, or stops if there is none.
                size_t end = Lowered(html.substr(i)).find(L"</" + name);
                i = end == std::wstring::npos ? html.size() : i + end;
            } else if (IsBlockTag(name)) {
                out.AddLineBreak();
            }
            continue;
        }
        wchar_t decoded;
        size_t length = c == L'&' ? DecodeEntity(html, i, &decoded) : 0;
        if (length > 0) {
            out.AddCharacter(decoded);
            i += length;
        } else {
            out.AddCharacter(c);
            ++i;
        }
    }
    return out.Take();
}
