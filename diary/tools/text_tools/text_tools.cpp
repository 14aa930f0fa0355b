#include "diary_state.h"
#include "half_width.h"
#include "link_launch.h"
#include "selection_text.h"
#include "tools.h"

namespace {

// The conversion reads at most this many characters of the selection, terminator included.
constexpr size_t kConversionCapacity = 260;

} // namespace

void OpenLinkCommand()
{
    wchar_t selection[kLinkSelectionCapacity];
    if (diary.focusedPane && GetSelectionText(diary.focusedPane, selection, kLinkSelectionCapacity))
        LaunchLink(selection);
    if (diary.focusedPane)
        SetFocus(diary.focusedPane);
}

// The selection is replaced only when something changed, as one edit the pane can undo.
void ToHalfWidthCommand()
{
    wchar_t selection[kConversionCapacity];
    wchar_t converted[kConversionCapacity];
    if (diary.focusedPane && GetSelectionText(diary.focusedPane, selection, kConversionCapacity) &&
        ToHalfWidth(selection, converted))
        SendMessageW(diary.focusedPane, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(converted));
}
