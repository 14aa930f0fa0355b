#pragma once
#include <string>

// A deterministic corpus for timing searches: ten years of diary entries (one Shift-JIS ".dat"
// file a day, 2015 to 2024) and one large Shift-JIS text file. The search text appears in a
// few days and a few times in the large file.

extern const wchar_t kCorpusSearchText[];
constexpr unsigned long long kLargeFileBytes = 100ull * 1024 * 1024;

// Writes the day files into folder (which must exist): the search text on one day in 50 at
// random, or on exactly searchTextDays days spread over the years. Returns the number of files,
// 0 on failure.
int WriteDiaryYears(const std::wstring &folder, int searchTextDays = 0);
// Writes the large file. Returns false on failure.
bool WriteLargeFile(const std::wstring &path);
