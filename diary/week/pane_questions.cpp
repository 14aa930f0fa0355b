/*
 * Words the questions and notices about a pane's file and shows them through ShowDiaryText or
 * ReportStatus. NamePaneDay turns a week start and a pane index into a day's name, which is then
 * put into one of the text templates. The reasons for failed saves come from saveStatus and
 * saveError in the shared panes array, so a save must have recorded its result there before the
 * failure functions are called. The only pane state changed here is fullTold.
 */
#include "pane_questions.h"
#include "data_files.h"
#include "messages.h"
#include "panes.h"

#include <cwchar>
#include <iterator>

namespace {

// This text and the next are used as format strings with the pane's name as the one argument, so
// each must keep exactly one %ls.
constexpr wchar_t kUnreadQuestion[] =
    L"%lsのファイルを読み込めなかったため、入力した内容は保存できません。保存せずに続けますか？";
constexpr wchar_t kOutsideChangeQuestion[] =
    L"%lsのファイルは、表示した後でほかのプログラムによって変更されています。"
    L"入力した内容で上書きしますか？\n\n"
    L"はい: 入力した内容で上書きします。\n"
    L"いいえ: ファイルの内容を表示します（入力した内容は消えます）。\n"
    L"キャンセル: どちらも変えずに、この週にとどまります。";

constexpr wchar_t kFailedSaveLine[] = L"\n%ls: %ls";
constexpr wchar_t kTextKept[] = L"\n入力した内容は欄に残してあります。";
constexpr wchar_t kCloseQuestion[] = L"変更を保存できませんでした（%ls）。保存せずに終了しますか？";
constexpr wchar_t kPaneFullText[] = L"%lsの欄には%u文字までしか入力できません。";

// "2002年4月3日", or "2002年4月1日からの週のメモ" for the memo pane.
void NamePaneDay(DayNumber weekStart, int pane, wchar_t *name, size_t capacity)
{
    // The memo pane comes after the seven days, so adding its index would name the next Monday.
    // For the week of 1 April 2002, pane 2 gives 3 April and the memo pane gives 1 April.
    DiaryDate date = DateFromDayNumber(weekStart + (pane == kMemoPane ? 0 : pane));
    swprintf(name, capacity, pane == kMemoPane ? L"%d年%d月%d日からの週のメモ" : L"%d年%d月%d日",
             date.year, date.month, date.day);
}

bool IsReadOnlyFile(DayNumber weekStart, int pane)
{
    wchar_t path[kPathLength];
    if (!DiaryFilePath(weekStart + pane, pane == kMemoPane ? kWeeklyMemoFile : kEntryFile, path,
                       kPathLength))
        return false;
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a file that does not
    // exist would pass for a read-only one.
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Why a pane's last save failed, in words.
void NameSaveFailure(DayNumber weekStart, int pane, wchar_t *reason, size_t capacity)
{
    const WeekPane &shown = panes[pane];
    const wchar_t *words = nullptr;
    // The order matters. Memory failures are told by the status alone, before the system error is
    // looked at. The read-only test comes before the sharing errors because writing to a read-only
    // file also gives ERROR_ACCESS_DENIED, which would otherwise be blamed on another program.
    if (shown.saveStatus == kStatusAllocFailed || shown.saveStatus == kStatusHeapFailed ||
        shown.saveStatus == kStatusBufferTooSmall)
        words = L"メモリ資源を確保する事ができません";
    else if (shown.saveError == ERROR_DISK_FULL || shown.saveError == ERROR_HANDLE_DISK_FULL)
        words = L"ファイル容量が不足しています";
    else if (IsReadOnlyFile(weekStart, pane) || shown.saveError == ERROR_WRITE_PROTECT)
        words = L"ファイルが読み取り専用になっています";
    else if (shown.saveError == ERROR_SHARING_VIOLATION || shown.saveError == ERROR_LOCK_VIOLATION ||
             shown.saveError == ERROR_ACCESS_DENIED)
        words = L"ほかのプログラムがファイルを使用中です";
    // Without a system error the fallback below would read "エラー 0". A code not handled above keeps
    // its number: 3 gives "エラー 3".
    if (!words && shown.saveError == ERROR_SUCCESS)
        words = L"ファイルを書き込めません";
    if (words)
        swprintf(reason, capacity, L"%ls", words);
    else
        swprintf(reason, capacity, L"エラー %lu", shown.saveError);
}

// Counts every status but kStatusOk, whereas TellFailedSaves picks its panes with
// IsUntoldSaveFailure.
bool IsUnsaved(int pane)
{
    return panes[pane].saveStatus != kStatusOk;
}

int AskAboutPane(HWND owner, const wchar_t *question, DayNumber weekStart, int pane, UINT typeFlags)
{
    wchar_t name[64];
    NamePaneDay(weekStart, pane, name, std::size(name));
    wchar_t text[512];
    swprintf(text, std::size(text), question, name);
    return ShowDiaryText(owner, text, typeFlags);
}

} // namespace

bool AskToLeaveUnreadPane(HWND owner, DayNumber weekStart, int pane)
{
    // No is the default button, and a result other than IDYES counts as No, so unsaved text is
    // given up only on a clear Yes.
    return AskAboutPane(owner, kUnreadQuestion, weekStart, pane,
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int AskAboutOutsideChange(HWND owner, DayNumber weekStart, int pane)
{
    // The third button is Cancel, so an Enter typed by habit neither overwrites the file nor drops
    // the text.
    return AskAboutPane(owner, kOutsideChangeQuestion, weekStart, pane,
                        MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
}

void TellUnstorableCharacters(HWND owner, DayNumber weekStart, int pane, const wchar_t *characters)
{
    wchar_t name[64];
    NamePaneDay(weekStart, pane, name, std::size(name));
    wchar_t detail[128];
    swprintf(detail, std::size(detail), L"%ls: %ls", name, characters);
    ReportStatus(owner, kStatusUnstorableText, detail);
}

void TellFailedSaves(HWND owner, DayNumber weekStart, int pane)
{
    wchar_t text[1024];
    wcscpy_s(text, MessageText(kMsgWriteFailed));
    // used is the index of the terminator, where the next line is written over it.
    size_t used = wcslen(text);
    for (int shown = 0; shown < kPaneCount; ++shown) {
        if ((pane != kEveryPane && shown != pane) || !IsUntoldSaveFailure(panes[shown].saveStatus))
            continue;
        wchar_t name[64];
        wchar_t reason[64];
        NamePaneDay(weekStart, shown, name, std::size(name));
        NameSaveFailure(weekStart, shown, reason, std::size(reason));
        // swprintf returns a negative count when the line does not fit. used then stays put, and
        // the next text overwrites the partial line.
        int added = swprintf(text + used, std::size(text) - used, kFailedSaveLine, name, reason);
        if (added > 0)
            used += added;
    }
    swprintf(text + used, std::size(text) - used, L"%ls", kTextKept);
    ShowDiaryText(owner, text, MB_OK | MB_ICONEXCLAMATION);
}

bool AskToCloseWithoutSaving(HWND owner, DayNumber weekStart)
{
    // Eight names of at most 63 characters and seven separators make 511 characters, so the list
    // fits.
    wchar_t days[640] = L"";
    size_t used = 0;
    for (int pane = 0; pane < kPaneCount; ++pane) {
        if (!IsUnsaved(pane))
            continue;
        wchar_t name[64];
        NamePaneDay(weekStart, pane, name, std::size(name));
        // used is still 0 for the first name, which therefore gets no separator:
        // "2002年4月1日、2002年4月3日".
        int added = swprintf(days + used, std::size(days) - used, used ? L"、%ls" : L"%ls", name);
        if (added > 0)
            used += added;
    }
    wchar_t text[768];
    swprintf(text, std::size(text), kCloseQuestion, days);
    return ShowDiaryText(owner, text, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

void TellPaneFull(HWND owner, DayNumber weekStart, int pane)
{
    if (panes[pane].fullTold)
        return;
    // Set before the box is shown, so that another refusal arriving while it is open returns above
    // instead of opening a second box.
    panes[pane].fullTold = true;
    wchar_t name[64];
    NamePaneDay(weekStart, pane, name, std::size(name));
    wchar_t text[160];
    // The number comes from the field itself, so it follows whatever limit was set there. The cast
    // matches %u, as LRESULT is wider than unsigned on 64-bit Windows.
    swprintf(text, std::size(text), kPaneFullText, name,
             static_cast<unsigned>(SendMessageW(panes[pane].textEdit, EM_GETLIMITTEXT, 0, 0)));
    ShowDiaryText(owner, text, MB_OK | MB_ICONEXCLAMATION);
}
