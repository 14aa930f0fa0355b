#include "list_dialog.h"
#include "local_times.h"
#include "occurrences.h"
#include "open_list.h"
#include "record_texts.h"
#include "registry_profile.h"
#include "resource.h"
#include "time_dialog.h"
#include "user_messages.h"

#include <algorithm>

namespace {

struct Column {
    const wchar_t *heading;
    int width;
    int format;
};

// The time column is at least as wide as the widest time texts of each kind.
constexpr const wchar_t *kWidestTimeTexts[] = {
    L"今日の23時59分から999分後", L"2999年12月31日23時59分", L"毎週水曜日23時59分"};
// The list view leaves this much room around a column's text.
constexpr int kColumnPadding = 14;

constexpr Column kColumns[] = {
    {L"時間", 160, LVCFMT_LEFT},    {L"音", 30, LVCFMT_CENTER},
    {L"光", 30, LVCFMT_CENTER},     {L"ﾀﾞｲｱﾛｸﾞ", 100, LVCFMT_LEFT},
    {L"AP起動", 100, LVCFMT_LEFT},
};

// The moment an added record stands for: its date and time, plus its minutes for TT_AFTER.
time_t AddedRecordTime(const AlarmRecord &record)
{
    time_t time = LocalTimeValue(record.year, record.month, record.day, record.hour, record.minute);
    if (time != -1 && record.timeType == TT_AFTER)
        time += static_cast<time_t>(record.afterMinutes) * 60;
    return time;
}

// Every time field of the dialog at the moment: its date and time, one minute after, and every
// day at its time.
void PrefillWithMoment(CAlarmTimeDlg &dialog, const tm &moment)
{
    dialog.m_year = moment.tm_year + 1900;
    dialog.m_month = moment.tm_mon + 1;
    dialog.m_day = moment.tm_mday;
    dialog.m_hour = moment.tm_hour;
    dialog.m_minute = moment.tm_min;
    dialog.m_minutesAfter = 1;
    dialog.m_repeatHour = moment.tm_hour;
    dialog.m_repeatMinute = moment.tm_min;
    dialog.m_repeatChoice = 0;
}

// The time dialog's fields for a change of the record, as far as its type has them; the rest
// show the moment of the change. A record without a time type leaves every field empty.
void PrefillForChange(CAlarmTimeDlg &dialog, const AlarmRecord &record, const tm &now)
{
    bool repeating = record.timeType == TT_DAILY || IsWeekly(record.timeType);
    if (!record.Readable() || (!IsOneShot(record.timeType) && !repeating))
        return;
    PrefillWithMoment(dialog, now);
    if (repeating) {
        dialog.m_kind = kRepeatKind;
        dialog.m_repeatHour = record.hour;
        dialog.m_repeatMinute = record.minute;
        dialog.m_repeatChoice = static_cast<uint16_t>(record.timeType - TT_DAILY);
    } else if (record.timeType == TT_AFTER) {
        dialog.m_kind = kMinutesAfterKind;
        dialog.m_minutesAfter = record.afterMinutes;
    } else {
        // A today alarm is a date alarm of the day it was set.
        dialog.m_kind = kDateKind;
        dialog.m_year = record.year;
        dialog.m_month = record.month;
        dialog.m_day = record.day;
        dialog.m_hour = record.hour;
        dialog.m_minute = record.minute;
    }
}

} // namespace

CAlarmListDlg::CAlarmListDlg(CApplication &app, AlarmServices &services)
    : CDialog(IDD_ALARM_LIST), app(app), scheduler(app, services)
{
}

void CAlarmListDlg::DoDataExchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_ALARM_LIST, m_list);
}

BOOL CAlarmListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    bigIcon = app.LoadIcon(IDI_ALARM, TRUE);
    smallIcon = app.LoadIcon(IDI_ALARM, FALSE);
    SetIcon(bigIcon, TRUE);
    SetIcon(smallIcon, FALSE);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    InsertColumns();
    LoadRecords();
    return TRUE;
}

void CAlarmListDlg::OnDestroy()
{
    if (bigIcon)
        DestroyIcon(bigIcon);
    if (smallIcon)
        DestroyIcon(smallIcon);
    bigIcon = smallIcon = nullptr;
}

INT_PTR CAlarmListDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Another run was asked for the list while this one is open.
    if (message == ListToFrontMessage()) {
        ComeToFront(m_hWnd);
        return TRUE;
    }
    return CDialog::OnMessage(message, wParam, lParam);
}

void CAlarmListDlg::InsertColumns()
{
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i].heading, kColumns[i].format, kColumns[i].width);
    FitTimeColumn();
}

void CAlarmListDlg::FitTimeColumn()
{
    int width = kColumns[0].width;
    for (const wchar_t *text : kWidestTimeTexts) {
        int textWidth = static_cast<int>(
            ::SendMessageW(m_list.m_hWnd, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text)));
        width = std::max(width, textWidth + kColumnPadding);
    }
    ::SendMessageW(m_list.m_hWnd, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(width, 0));
}

void CAlarmListDlg::LoadRecords()
{
    // Reading, taking the added sections over and writing the list back in one piece, so that a
    // request stored meanwhile is neither lost nor taken over twice.
    ProfileLock lock;
    time_t firedThrough = scheduler.ReadState(CurrentTime()).firedThrough;
    m_stored = ReadListSections(app, kNotSetText);
    ::SendMessageW(m_list.m_hWnd, WM_SETREDRAW, FALSE, 0);
    for (const AlarmRecord &record : m_stored) {
        // A one-shot alarm that has gone off is done; one still to go off, late or not, stays.
        if (record.Readable() && IsOneShot(record.timeType) && RecordTime(record) <= firedThrough)
            continue;
        AppendRecord(record);
    }
    WriteBack();
    ::SendMessageW(m_list.m_hWnd, WM_SETREDRAW, TRUE, 0);
}

void CAlarmListDlg::TakeOverRequests(time_t firedThrough)
{
    std::vector<AlarmRecord> added = ReadAddedSections(app, kEmptyText);
    for (AlarmRecord &record : added) {
        if (record.Readable() && AddedRecordTime(record) <= firedThrough)
            continue;
        AppendRecord(std::move(record));
    }
    ClearAddedSections(app, added.size());
}

void CAlarmListDlg::AppendRecord(AlarmRecord record)
{
    InsertRow(record);
    m_records.push_back(std::move(record));
}

void CAlarmListDlg::InsertRow(const AlarmRecord &record)
{
    int row = m_list.InsertItem(0, AlarmTimeText(record).c_str());
    if (row < 0 || !record.Readable())
        return;
    m_list.SetItemText(row, 1, FlagMark(record.sound).c_str());
    m_list.SetItemText(row, 2, FlagMark(record.light).c_str());
    m_list.SetItemText(row, 3, FlaggedText(record.dialog, record.message).c_str());
    m_list.SetItemText(row, 4, FlaggedText(record.execute, record.program).c_str());
}

ScheduleState CAlarmListDlg::WriteBack(const AlarmRecord *made)
{
    // Only one list is open at a time, so the list sections are this list's to write; the
    // requests are taken over first, so that none written meanwhile is left behind. The state
    // is read before the made record joins, so its times before now never count as missed.
    ProfileLock lock;
    ScheduleState state = scheduler.ReadState(CurrentTime());
    TakeOverRequests(state.firedThrough);
    if (made)
        AppendRecord(*made);
    SaveListSections(app, m_records, m_stored);
    m_stored = m_records;
    scheduler.Want(state, NextStart(m_records, state.firedThrough));
    return state;
}

void CAlarmListDlg::Register(const ScheduleState &state, const wchar_t *failureText)
{
    AlarmScheduler::ShowFailure(scheduler.Carry(state), failureText);
}

BOOL CAlarmListDlg::OnCommand(UINT id, UINT code, HWND control)
{
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ALARM_NEW: OnNew(); return TRUE;
        case IDC_ALARM_CHANGE: OnChange(); return TRUE;
        case IDC_ALARM_DELETE: OnDelete(); return TRUE;
        }
    }
    return CDialog::OnCommand(id, code, control);
}

void CAlarmListDlg::OnOK()
{
    Register(WriteBack(), kRescheduleFailedText);
    CDialog::OnOK();
}

void CAlarmListDlg::OnNew()
{
    time_t now = CurrentTime();
    tm fields;
    if (!LocalFields(now, &fields))
        return;
    CAlarmTimeDlg dialog(this, nullptr);
    dialog.m_kind = kDateKind;
    PrefillWithMoment(dialog, fields);
    if (dialog.DoModal() == IDOK && CheckTime(dialog, now))
        AddFromDialog(dialog);
}

void CAlarmListDlg::OnChange()
{
    time_t now = CurrentTime();
    int row = SelectedRow();
    tm fields;
    if (row < 0 || !LocalFields(now, &fields))
        return;
    // The dialog reads the record being changed; keep a copy that the removal cannot touch.
    AlarmRecord record = m_records[m_records.size() - 1 - row];
    CAlarmTimeDlg dialog(this, &record);
    PrefillForChange(dialog, record, fields);
    if (dialog.DoModal() != IDOK || !CheckTime(dialog, now))
        return;
    RemoveRecord(row);
    AddFromDialog(dialog);
}

void CAlarmListDlg::OnDelete()
{
    int row = SelectedRow();
    if (row < 0)
        return;
    RemoveRecord(row);
    Register(WriteBack(), kRescheduleFailedText);
}

void CAlarmListDlg::RemoveRecord(int row)
{
    size_t index = m_records.size() - 1 - row;
    m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
    m_list.DeleteItem(row);
}

bool CAlarmListDlg::CheckTime(const CAlarmTimeDlg &dialog, time_t moment)
{
    if (dialog.m_kind != kDateKind)
        return true;
    if (!IsValidDate(dialog.m_year, dialog.m_month, dialog.m_day)) {
        ShowAlarmMessage(kBadDayText);
        return false;
    }
    time_t chosen = LocalTimeValue(dialog.m_year, dialog.m_month, dialog.m_day, dialog.m_hour,
                                   dialog.m_minute);
    if (chosen <= moment) {
        ShowAlarmMessage(kOldTimeText);
        return false;
    }
    return true;
}

void CAlarmListDlg::AddFromDialog(const CAlarmTimeDlg &dialog)
{
    AlarmTime time;
    switch (dialog.m_kind) {
    case kDateKind:
        time.timeType = TT_DATE;
        time.year = static_cast<uint16_t>(dialog.m_year);
        time.month = static_cast<uint16_t>(dialog.m_month);
        time.day = static_cast<uint16_t>(dialog.m_day);
        time.hour = static_cast<uint16_t>(dialog.m_hour);
        time.minute = static_cast<uint16_t>(dialog.m_minute);
        break;
    case kMinutesAfterKind: {
        time.timeType = TT_AFTER;
        tm now;
        if (LocalFields(CurrentMinute(), &now))
            time = TimeOfFields(TT_AFTER, now);
        time.afterMinutes = static_cast<uint16_t>(dialog.m_minutesAfter);
        break;
    }
    case kRepeatKind:
        time.timeType = static_cast<int16_t>(TT_DAILY + dialog.m_repeatChoice);
        time.hour = static_cast<uint16_t>(dialog.m_repeatHour);
        time.minute = static_cast<uint16_t>(dialog.m_repeatMinute);
        break;
    default:
        break; // no kind chosen: a record without a time type, listed but never due
    }
    AlarmRecord record = MakeRecord(kListHandle, time, WithTextsInUse(dialog.m_actions));
    Register(WriteBack(&record), kRegisterNewFailedText);
}

int CAlarmListDlg::SelectedRow() const
{
    int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(m_records.size()) ? row : -1;
}
