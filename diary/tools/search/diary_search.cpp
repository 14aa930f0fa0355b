#include "diary_search.h"
#include "data_files.h"
#include "diary_state.h"
#include "file_buffer.h"
#include "panes.h"
#include "result_list.h"
#include "search_dialog.h"
#include "storable_text.h"
#include "tools.h"
#include "week_texts.h"

#include "device_message_box.h"
#include "search/search_string.h"

#include <cwchar>
#include <iterator>

wchar_t lastSearchText[255];

namespace {

// DiarySearch's own endings besides the statuses of the files it reads.
constexpr StatusCode kSearchEnded = 1;

constexpr wchar_t kResultFileName[] = L"SearchResult.txt";
constexpr wchar_t kErrorFileName[] = L"SearchError.txt";

// Both output files start out empty, so that an old result is never read as this search's.
void PrepareOutputFile(const wchar_t *path)
{
    if (FileExists(path))
        DeleteFileW(path);
    HANDLE file = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
}

// The selected text of the focused pane; false when nothing is selected. A selection of the
// search text's full length or more leaves the text empty, which the library refuses.
bool TakeSelection(wchar_t (&text)[kSearchTextLength + 1])
{
    text[0] = L'\0';
    HWND pane = diary.focusedPane;
    DWORD start = 0, end = 0;
    if (!pane)
        return false;
    SendMessageW(pane, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (end <= start)
        return false;
    if (end - start >= kSearchTextLength)
        return true;
    int length = GetWindowTextLengthW(pane);
    ScratchBuffer whole;
    if (end > static_cast<DWORD>(length) ||
        whole.Reserve((static_cast<size_t>(length) + 1) * sizeof(wchar_t)) != kStatusOk)
        return true;
    GetWindowTextW(pane, whole.Chars(), length + 1);
    wmemcpy(text, whole.Chars() + start, end - start);
    text[end - start] = L'\0';
    return true;
}

void ShowLibraryMissing()
{
    wchar_t text[160];
    swprintf(text, std::size(text), L"SearchString.DLL を読み込めません。\n%ls", kSearchLibraryPath);
    HWND focused = GetFocus();
    ShowDeviceMessageBox(diary.mainWindow, text, kDiaryCaption, MB_ICONSTOP);
    if (focused)
        SetFocus(focused);
}

// Loads the library, runs the one search and unloads it. 0 or a result code of the library;
// -1 when the library or its export is missing, which has been told to the user.
int RunLibrary(const wchar_t *text, const SearchOptions &options, const wchar_t *resultPath,
               const wchar_t *errorPath)
{
    HMODULE library = LoadLibraryW(kSearchLibraryPath);
    auto search = library ? reinterpret_cast<SearchStringFunction>(reinterpret_cast<void *>(
                                GetProcAddress(library, "SearchString")))
                          : nullptr;
    int result = -1;
    if (search)
        result = search(text, &options, resultPath, errorPath);
    if (library)
        FreeLibrary(library);
    if (!search)
        ShowLibraryMissing();
    return result;
}

StatusCode NothingFound()
{
    ShowMessage(diary.mainWindow, kMsgNothingFound, MB_ICONEXCLAMATION);
    return kSearchEnded;
}

StatusCode Failed(StatusCode status)
{
    ShowMessage(diary.mainWindow, kMsgSearchFailed, MB_ICONSTOP);
    return status;
}

// What the result file gives: 0 when its days are to be listed. selectedDay is the day whose
// pane held the selection searched, or 0.
StatusCode ReadResult(const wchar_t *resultPath, DayNumber selectedDay, MatchList *matches)
{
    StatusCode status = ReadSearchResult(resultPath, matches);
    if (status == kStatusResultEmpty)
        return NothingFound();
    if (status != kStatusOk) {
        ReportStatus(diary.mainWindow, status);
        return Failed(status);
    }
    // No usable line, or only the selected text itself: nothing else holds it.
    if (matches->Count() == 0 ||
        (selectedDay != 0 && matches->Count() == 1 && (*matches)[0].day == selectedDay))
        return NothingFound();
    return kStatusOk;
}

} // namespace

StatusCode DiarySearch(MatchList *matches)
{
    wchar_t resultPath[kPathLength];
    wchar_t errorPath[kPathLength];
    wchar_t folder[kPathLength];
    if (!JoinPath(dataFolder, kResultFileName, resultPath, kPathLength) ||
        !JoinPath(dataFolder, kErrorFileName, errorPath, kPathLength) ||
        !JoinPath(dataFolder, kDayFileFolder, folder, kPathLength))
        return Failed(kStatusBufferTooSmall);
    PrepareOutputFile(resultPath);
    PrepareOutputFile(errorPath);

    SearchRequest request{};
    SearchOptions options{L"*.dat", folder, 0, 1, kTextAnsi, 1};
    DayNumber selectedDay = 0;
    if (TakeSelection(request.text)) {
        options.compareFlags = kCompareCaseSensitive;
        int pane = PaneOfField(diary.focusedPane);
        if (pane >= 0 && pane < kMemoPane)
            selectedDay = diary.weekStart + pane; // the memo's own file is not searched
    } else {
        wcscpy_s(request.text, lastSearchText);
        RunSearchDialog(diary.instance, diary.mainWindow, &request);
        if (diary.focusedPane)
            SetFocus(diary.focusedPane);
        if (request.text[0] == L'\0')
            return kSearchEnded;
        options.compareFlags = request.caseSensitive ? kCompareCaseSensitive : 0;
    }
    wcscpy_s(lastSearchText, request.text);
    // The day files hold Shift-JIS: a character without a form there is in none of them, and a
    // look-alike put in its place would find other text.
    if (!CheckStorableText(diary.mainWindow, request.text, L"検索する文字列"))
        return kSearchEnded;

    int result = RunLibrary(request.text, options, resultPath, errorPath);
    if (result < 0)
        return kSearchEnded;
    if (result == SearchNotFound)
        return NothingFound();
    if (result != SearchFound)
        return Failed(result);
    return ReadResult(resultPath, selectedDay, matches);
}

void SearchCommand()
{
    StatusCode saved = SaveWeekAndTell(diary.weekStart);
    if (saved != kStatusOk)
        ReportStatus(diary.mainWindow, saved);
    if (diary.searchDialog)
        DestroyWindow(diary.searchDialog);
    diary.searchDialog = nullptr;
    MatchList matches;
    if (DiarySearch(&matches) == kStatusOk)
        OpenResultList(diary.instance, diary.mainWindow, matches);
}
