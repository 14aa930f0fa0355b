/*
 * Turns a parsed help page into one string plus spans that say where its blocks, bold runs and
 * links lie. LayOutPage builds the unbroken text; WithLineBreaks then copies that result, inserts
 * line breaks at positions counted in the unbroken text, and shifts the spans to match. LinkAt
 * searches the link spans of either form, given a position in the same form.
 */
#include "page_layout.h"

namespace {

long Length(const std::wstring &text)
{
    return static_cast<long>(text.size());
}

// Consecutive runs of one link (a bold word inside it, say) make one link span.
void AddLinkSpan(std::vector<LinkSpan> *links, long start, long end, int link)
{
    // The ends must touch as well as the link match, so one target linked from two separate places
    // stays two spans.
    if (!links->empty() && links->back().link == link && links->back().end == start)
        links->back().end = end;
    else
        links->push_back(LinkSpan{{start, end}, link});
}

} // namespace

LaidOutPage LayOutPage(const HelpPage &page)
{
    LaidOutPage laidOut;
    std::wstring &text = laidOut.text;
    for (const PageBlock &block : page.blocks) {
        if (!text.empty())
            text += L'\r';
        long blockStart = Length(text);
        if (!block.marker.empty())
            text += block.marker + L' ';
        long textStart = Length(text);
        for (const TextRun &run : block.runs) {
            long start = Length(text);
            text += run.text;
            if (run.bold)
                laidOut.boldRuns.push_back(TextSpan{start, Length(text)});
            if (run.link >= 0)
                AddLinkSpan(&laidOut.links, start, Length(text), run.link);
        }
        laidOut.blocks.push_back(BlockSpan{{blockStart, Length(text)}, block.kind, textStart});
    }
    return laidOut;
}

LaidOutPage WithLineBreaks(const LaidOutPage &page, const std::vector<long> &breaks)
{
    // A break at a span's start goes before it; one at its end, after it.
    auto before = [&](long position, bool atToo) {
        // With breaks 3 and 7, a span 3..7 becomes 4..8: the break at 3 pushes its start along,
        // the one at 7 falls outside its end.
        long count = 0;
        for (long at : breaks)
            count += at < position || (atToo && at == position);
        return count;
    };
    auto moved = [&](TextSpan span) {
        return TextSpan{span.start + before(span.start, true), span.end + before(span.end, false)};
    };
    LaidOutPage broken = page;
    broken.text.clear();
    size_t from = 0;
    for (long at : breaks) {
        broken.text.append(page.text, from, static_cast<size_t>(at) - from);
        broken.text += kLineBreak;
        from = static_cast<size_t>(at);
    }
    broken.text.append(page.text, from, std::wstring::npos);
    for (BlockSpan &block : broken.blocks) {
        block.textStart += before(block.textStart, true);
        // Assigning through the base type replaces start and end only, so the kind and the
        // textStart just shifted survive.
        static_cast<TextSpan &>(block) = moved(block);
    }
    for (TextSpan &bold : broken.boldRuns)
        bold = moved(bold);
    for (LinkSpan &link : broken.links)
        static_cast<TextSpan &>(link) = moved(link);
    return broken;
}

int LinkAt(const std::vector<LinkSpan> &links, long position)
{
    for (size_t i = 0; i < links.size(); ++i) {
        if (position >= links[i].start && position < links[i].end)
            return static_cast<int>(i);
    }
    return -1;
}
