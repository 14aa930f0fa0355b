#include "line_breaks.h"

namespace {

// Marks that close or follow what comes before them, and the small kana.
constexpr std::wstring_view kNoLineStart =
    L"。、，．・：；？！）」』】〕］｝〉》ー゛゜ヽヾゝゞ々"
    L"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    L"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ"
    L")]},.:;?!%";
// Marks that open what follows them.
constexpr std::wstring_view kNoLineEnd = L"（「『【〔［｛〈《｢([{";

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t';
}

// Characters of words written with spaces between them (Latin letters, digits, signs).
bool IsWordCharacter(wchar_t c)
{
    return c > L' ' && c < 0x2E80 && kNoLineStart.find(c) == std::wstring_view::npos &&
           kNoLineEnd.find(c) == std::wstring_view::npos;
}

} // namespace

bool MayStartLineAt(std::wstring_view text, size_t at)
{
    if (at == 0 || at >= text.size())
        return false;
    wchar_t before = text[at - 1], here = text[at];
    if (IsSpace(here))
        return false;
    if (IsSpace(before))
        return true;
    if (kNoLineStart.find(here) != std::wstring_view::npos ||
        kNoLineEnd.find(before) != std::wstring_view::npos)
        return false;
    return !(IsWordCharacter(before) && IsWordCharacter(here));
}

std::vector<size_t> LineStarts(std::wstring_view text, const std::vector<int> &advances, int firstWidth,
                               int width, size_t keepFrom)
{
    std::vector<size_t> starts;
    const size_t count = text.size() < advances.size() ? text.size() : advances.size();
    size_t lineStart = 0;
    int room = firstWidth;
    int used = 0;    // the line up to here, without the spaces at its end
    int spaces = 0;  // the spaces at its end
    size_t i = 0;
    while (i < count) {
        if (IsSpace(text[i])) {
            spaces += advances[i++];
            continue;
        }
        if (i == lineStart || used + spaces + advances[i] <= room) {
            used += spaces + advances[i++];
            spaces = 0;
            continue;
        }
        // Character i does not fit: the line ends at the last place a line may begin, or, when
        // there is none, where it is full.
        size_t next = i;
        while (next > lineStart && !(next > keepFrom && MayStartLineAt(text, next)))
            --next;
        if (next == lineStart)
            next = i;
        starts.push_back(next);
        lineStart = i = next;
        room = width;
        used = spaces = 0;
    }
    return starts;
}
