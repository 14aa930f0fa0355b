/*
 * Maps command identifiers to the functions that carry them out and gives callers one constant
 * view of that table. The view also carries the start-up lock check and the call that ends an open
 * tool dialog.
 */
#include "tools.h"
#include "resource.h"
#include "tool_dialog.h"

#include <iterator>

namespace {

constexpr ToolCommand kToolCommands[] = {
    {IDM_EXPORT_WEEK, ExportWeekCommand},
    {IDM_OPEN_LINK, OpenLinkCommand},
    {IDM_BULK_ENTRY, BulkEntryCommand},
    {IDM_SEARCH, SearchCommand},
    {IDM_CALENDAR, CalendarCommand},
    {IDM_MONTH_VIEW, MonthViewCommand},
    {IDM_TO_HALF_WIDTH, ToHalfWidthCommand},
    {IDM_ALARM_FROM_TEXT, TimedAlarmCommand},
    {IDM_INTERVAL_ALARM, IntervalAlarmCommand},
    {IDM_START_ALARM, StartAlarmCommand},
    {IDM_CARRY_OVER_SETTINGS, CarryOverSettingsCommand},
    {IDM_FONT, FontCommand},
    {IDM_LOCK_SETTINGS, LockSettingsCommand},
    {IDM_ABOUT, AboutCommand},
    {IDM_ALARM_REQUEST, AlarmRequestCommand},
};

// The count comes from the array itself, so a new row above needs no second edit here.
constexpr DiaryTools kDiaryTools{kToolCommands, std::size(kToolCommands), CheckLockAtStart,
                                   EndOpenToolDialog};

} // namespace

const DiaryTools &DiaryToolTable()
{
    return kDiaryTools;
}
