#pragma once
#include <windows.h>

// What the string-search library shares with its callers. A caller loads the library by name
// and binds the one export at run time:
//   HMODULE library = LoadLibraryW(L"SearchString.DLL");
//   auto search = reinterpret_cast<SearchStringFunction>(GetProcAddress(library, "SearchString"));

// Passed by address; the layout (two pointers, then four one-byte flags) is shared with callers.
struct SearchOptions {
    const wchar_t *mask;   // file-name pattern; null or empty: "*.*"
    const wchar_t *folder; // where the scan starts; null or empty: "\"
    BYTE compareFlags;     // kCompareCaseSensitive, kCompareNoFullWidthFold
    BYTE noSubfolders;     // 0: subfolders too; otherwise only the folder itself
    BYTE textModes;        // kTextAnsi, kTextUtf16, or both
    BYTE startRule;        // kStartAnyByte, or anything else: only where a character starts
};

// compareFlags
constexpr BYTE kCompareCaseSensitive = 0x01;
constexpr BYTE kCompareNoFullWidthFold = 0x02;
// textModes
constexpr BYTE kTextAnsi = 0x01;
constexpr BYTE kTextUtf16 = 0x02;
// startRule
constexpr BYTE kStartAnyByte = 2;

// Result codes of SearchString.
enum SearchResult : int {
    SearchFound = 0,        // at least one match recorded (also after the stop button)
    SearchNotFound = 1,     // no match recorded (also after the stop button)
    SearchBadArgs = 2,      // an argument is missing, empty or too long; nothing was created
    SearchCannotCreate = 3, // the result file or the error file cannot be created
    SearchWriteFailed = 4,  // writing an output file failed for a reason other than a full disk
    SearchDiskFull = 5,     // the disk is full, or memory ran out
    SearchListFailed = 6,   // listing a folder failed
    SearchNoEntries = 7,    // the start folder's first file listing reported no more files
};

// text: 1 to 255 characters; options: may be null (mask "*.*", folder "\", flags 0, 0, 1, 1);
// resultPath: 1 to 259 characters, created anew; errorPath: up to 259 characters, null or empty
// for no error file.
using SearchStringFunction = int(WINAPI *)(const wchar_t *text, const SearchOptions *options,
                                           const wchar_t *resultPath, const wchar_t *errorPath);

extern "C" int WINAPI SearchString(const wchar_t *text, const SearchOptions *options,
                                   const wchar_t *resultPath, const wchar_t *errorPath);
