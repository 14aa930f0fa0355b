#include "system_colors.h"

HBRUSH ClassBackgroundBrush(UINT flaggedIndexPlusOne)
{
    UINT indexPlusOne = flaggedIndexPlusOne & ~SYS_COLOR_INDEX_FLAG;
    if (indexPlusOne == COLOR_STATIC + 1)
        indexPlusOne = COLOR_BTNFACE + 1;
    return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(indexPlusOne));
}

COLORREF CeSysColor(UINT index)
{
    index &= ~SYS_COLOR_INDEX_FLAG;
    // Static controls on the handheld are drawn on the dialog face colour.
    if (index == COLOR_STATIC)
        index = COLOR_BTNFACE;
    return GetSysColor(static_cast<int>(index));
}
