/*
 * Puts questions and a notice about one pane's day file to the user, naming the pane by its date.
 * AskAboutPane writes that name into a question and shows it, while the functions that call it
 * choose the buttons and the default answer. No text or file changes here: the answer goes back
 * for the caller to act on.
 */
#include "pane_questions.h"
#include "messages.h"
#include "panes.h"

#include <cwchar>
#include <iterator>

namespace {

constexpr wchar_t kUnreadQuestion[] =
    L"%lsのファイルを読み込めなかったため、入力した内容は保存できません。保存せずに続けますか？";
constexpr wchar_t kOutsideChangeQuestion[] =
    L"%lsのファイルは、表示した後でほかのプログラムによって変更されています。"
    L"入力した内容で上書きしますか？\n\n"
    L"はい: 入力した内容で上書きします。\n"
    L"いいえ: ファイルの内容を表示します（入力した内容は消えます）。\n"
    L"キャンセル: どちらも変えずに、この週にとどまります。";

// "2002年4月3日", or "2002年4月1日からの週のメモ" for the memo pane.
void NamePaneDay(DayNumber weekStart, int pane, wchar_t *name, size_t capacity)
{
    // The memo is pane 7, and adding that would name the next Monday. In the week from 2002-04-01,
    // pane 2 gives 3 April and the memo gives 1 April.
    DiaryDate date = DateFromDayNumber(weekStart + (pane == kMemoPane ? 0 : pane));
    swprintf(name, capacity, pane == kMemoPane ? L"%d年%d月%d日からの週のメモ" : L"%d年%d月%d日",
             date.year, date.month, date.day);
}

int AskAboutPane(HWND owner, const wchar_t *question, DayNumber weekStart, int pane, UINT typeFlags)
{
    wchar_t name[64];
    NamePaneDay(weekStart, pane, name, std::size(name));
    wchar_t text[512];
    // The question is itself the format string, so it must hold exactly one %ls, for the name.
    swprintf(text, std::size(text), question, name);
    return ShowDiaryText(owner, text, typeFlags);
}

} // namespace

bool AskToLeaveUnreadPane(HWND owner, DayNumber weekStart, int pane)
{
    return AskAboutPane(owner, kUnreadQuestion, weekStart, pane,
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

int AskAboutOutsideChange(HWND owner, DayNumber weekStart, int pane)
{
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
