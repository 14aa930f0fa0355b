/*
 * Turns a flagged index plus one into a class background value; 0x4000001A gives COLOR_BTNFACE +
 * 1.
 */
#include "system_colors.h"

HBRUSH ClassBackgroundBrush(UINT flaggedIndexPlusOne)
{
    UINT indexPlusOne = flaggedIndexPlusOne & ~SYS_COLOR_INDEX_FLAG;
    if (indexPlusOne == COLOR_STATIC + 1)
        indexPlusOne = COLOR_BTNFACE + 1;
    return reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(indexPlusOne));
}
