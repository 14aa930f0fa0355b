#pragma once
#include <string>

// Times the installed diary's search, from command 40050 on a selection to its result list
// shown, over ten years of day files with the search text on 500 of them, against the
// library's own search of the same files with the same options, in turns.
void MeasureDiaryList(const std::wstring &root);
