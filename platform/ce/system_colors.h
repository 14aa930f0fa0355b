#pragma once
#include <windows.h>

// The handheld marks a system colour index, where a colour or brush is expected, with this flag.
constexpr UINT SYS_COLOR_INDEX_FLAG = 0x40000000;
// The background colour of static controls on the handheld; the desktop has no such index.
constexpr int COLOR_STATIC = 25;

// A class background brush for a flagged "index + 1" value, as the handheld takes it; static
// controls' colour is the dialog face colour here.
HBRUSH ClassBackgroundBrush(UINT flaggedIndexPlusOne);
