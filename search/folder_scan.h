#pragma once
#include "text_match.h"

// Searches every file of folder whose name fits mask, and those of its subfolders unless
// noSubfolders, writing a result line per match and an error line per file that cannot be
// searched into the files of searchState. Returns 0, SearchStopped or a result code.
int ScanFolder(const wchar_t *folder, const wchar_t *mask, const SearchPatterns &patterns,
               bool noSubfolders);
