#include "navigation.h"
#include "date_steps.h"
#include "diary_state.h"
#include "pane_questions.h"
#include "panes.h"
#include "resource.h"
#include "settings.h"
#include "tool_commands.h"
#include "week_settings.h"
#include "week_texts.h"

#include "device_clock.h"

#include <cstdint>

DayNumber LocalDayNumber()
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    return DayNumberFromDate(DiaryDate{now.wYear, now.wMonth, now.wDay, 0, 0});
}

namespace {

constexpr wchar_t kCarryOverFailedText[] =
    L"先週のメモを今週のメモに繰り越せませんでした。メモのファイルが他のプログラムで使われている"
    L"可能性があります。しばらくしてからもう一度繰り越します。";

DayNumber DayOfCommand(int command, DayNumber day)
{
    switch (command) {
    case IDM_NEXT_YEAR:
        return NextYear(day);
    case IDM_PREVIOUS_YEAR:
        return PreviousYear(day);
    case IDM_NEXT_MONTH:
        return NextMonth(day);
    case IDM_PREVIOUS_MONTH:
        return PreviousMonth(day);
    case IDM_NEXT_WEEK:
        return day >= INT32_MAX - 7 ? INT32_MAX : day + 7;
    case IDM_PREVIOUS_WEEK:
        return day - 7 < 0 ? 0 : day - 7;
    case IDM_TODAY: {
        DayNumber now = LocalDayNumber();
        if (now != diary.today) {
            diary.today = now;
            if (settings.carryOver == 1)
                CarryOverToday();
        }
        return diary.today;
    }
    default:
        return day;
    }
}

// Restores the cursor it replaced when it goes out of scope.
class WaitCursor {
public:
    WaitCursor() : previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    HCURSOR previous;
};

// The week view is drawn once, when the new week is in it, whichever way the change ends.
class HeldPaneDrawing {
public:
    HeldPaneDrawing() { HoldPaneDrawing(); }
    ~HeldPaneDrawing() { DrawHeldPanes(); }
    HeldPaneDrawing(const HeldPaneDrawing &) = delete;
    HeldPaneDrawing &operator=(const HeldPaneDrawing &) = delete;
};

// A refused move leaves currentDay on the pane that has the focus, whatever a tool chose.
void KeepCurrentDayOnFocusedPane()
{
    int pane = PaneOfField(diary.focusedPane);
    if (pane >= 0)
        diary.currentDay = diary.weekStart + pane;
}

// Saves the memo shown before the carry-over reads last week's memo or changes this week's,
// and shows this week's memo again when lines were put on top of it. False when the memo could
// not be saved or the carry-over failed: it then waits for a later check. The check asks
// nothing: a memo that needs the user's word waits for a save the user makes.
bool CarryOverAtDayChange()
{
    if (SaveChangedPane(diary.weekStart, kMemoPane, kSaveQuietly) != kStatusOk)
        return false;
    bool memoChanged = false;
    if (!CarryOverToday(&memoChanged))
        return false;
    const WeekPane &memo = panes[kMemoPane];
    bool typedUnread = memo.unread && SendMessageW(memo.textEdit, EM_GETMODIFY, 0, 0);
    if (memoChanged && diary.weekStart == WeekStartOf(diary.today) && !typedUnread)
        ReloadMemoPane(diary.weekStart);
    return true;
}

// With the drawing held back, the fields need not be hidden while the week is put in: only
// a week that cannot be shown leaves them hidden.
StatusCode PutWeekIn(int command, bool memo)
{
    HeldPaneDrawing drawing;
    diary.currentDay = DayOfCommand(command, diary.currentDay);
    if (!FillWeekLabels(diary.currentDay, memo)) {
        ShowPaneFields(false);
        return kStatusLabelsFailed;
    }
    if (memo) {
        int weekday = DateFromDayNumber(diary.currentDay).weekday;
        diary.currentDay = (weekday != 0 ? diary.currentDay - weekday + 7 : diary.currentDay) + 1;
    }
    StatusCode status = LoadWeekTexts(diary.weekStart);
    ShowPaneFields(true);
    return status;
}

} // namespace

bool CarryOverToday(bool *memoChanged)
{
    StatusCode status = RunCarryOver(diary.today, memoChanged);
    diary.carryOverDue = status != kStatusOk;
    if (status == kStatusOk) {
        diary.carryOverFailureTold = false;
        return true;
    }
    if (!diary.carryOverFailureTold) {
        diary.carryOverFailureTold = true;
        ShowDiaryText(diary.mainWindow, kCarryOverFailedText, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

StatusCode SaveShownWeek()
{
    StatusCode status = SaveWeekAndTell(diary.weekStart);
    return status != kStatusOk ? status : SaveDayColors(diary.weekStart);
}

bool MayLeaveWeek(HWND owner)
{
    for (int pane = 0; pane < kPaneCount; ++pane) {
        const WeekPane &shown = panes[pane];
        if (shown.unread && shown.textEdit && SendMessageW(shown.textEdit, EM_GETMODIFY, 0, 0) &&
            !AskToLeaveUnreadPane(owner, diary.weekStart, pane))
            return false;
    }
    return true;
}

StatusCode ShowWeek(int command, int mode)
{
    if (mode != kRefreshNoSave && !MayLeaveWeek(diary.mainWindow)) {
        KeepCurrentDayOnFocusedPane();
        return kStatusOk;
    }
    WaitCursor cursor;
    if (mode != kRefreshNoSave) {
        StatusCode status = SaveShownWeek();
        if (status != kStatusOk) {
            KeepCurrentDayOnFocusedPane();
            return status;
        }
    }
    // Decided after the saves, so that a refused move leaves currentDay naming the memo pane.
    // The memo pane's day is the Monday after its week: the week shown stays its own.
    bool memo = false;
    if (diary.weekStart != 0 && diary.currentDay - diary.weekStart == 7) {
        diary.currentDay -= 1;
        memo = true;
    }

    StatusCode status = PutWeekIn(command, memo);
    // Once the window draws again, so that its caption shows the new title at once.
    if (status != kStatusLabelsFailed)
        UpdateTitle(diary.currentDay, diary.weekStart);
    return status;
}

void NavigateWeek(int command)
{
    int mode = kRefreshNormal;
    if (diary.weekStart == 0) {
        if (!MayShowFirstWeek(diary.mainWindow))
            return;
        mode = kRefreshNoSave;
    }
    StatusCode status = ShowWeek(command, mode);
    if (status != kStatusOk)
        ReportStatus(diary.mainWindow, status);
}

void CheckDayChange()
{
    if (!diary.mainWindow || GetActiveWindow() != diary.mainWindow)
        return;
    DayNumber now = LocalDayNumber();
    if (now != diary.today) {
        diary.today = now;
        for (int i = 0; i < kMemoPane; ++i)
            SetDayLabelBorder(i, diary.weekStart + i == diary.today);
        diary.carryOverDue = settings.carryOver == 1;
    }
    if (diary.carryOverDue && settings.carryOver == 1)
        diary.carryOverDue = !CarryOverAtDayChange();
}
