#pragma once
#include "framework.h"
#include "registration.h"
#include "system_services.h"

#include <vector>

class CAlarmTimeDlg;

// The list of alarms (template 102) with add, change and delete. It takes over the alarms that
// requests added, at opening and at every write-back, and writes the list back to the profile
// after every change; the registration is then decided from the whole stored profile.
class CAlarmListDlg : public CDialog {
public:
    CAlarmListDlg(CApplication &app, AlarmServices &services);

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    void OnDestroy() override;
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void InsertColumns();
    // Widens the time column to its widest text in the dialog's font.
    void FitTimeColumn();
    void LoadRecords();
    // Appends the record to the display list and shows it as the top row.
    void AppendRecord(AlarmRecord record);
    void InsertRow(const AlarmRecord &record);
    // Under the profile lock: the requests stored since the last write-back join the list,
    // then the made record when there is one, the list is written back and the start it wants
    // recorded; the registration is then for the caller to carry.
    ScheduleState WriteBack(const AlarmRecord *made = nullptr);
    // Every added record joins the list except the one-shots that have gone off already.
    void TakeOverRequests(time_t firedThrough);
    // After a change: the start the list wants goes to the system; failureText if refused.
    void Register(const ScheduleState &state, const wchar_t *failureText);
    void OnNew();
    void OnChange();
    void OnDelete();
    // Whether the dialog's date (for the date kind) exists and lies after the moment; shows
    // the reason when not.
    bool CheckTime(const CAlarmTimeDlg &dialog, time_t moment);
    void AddFromDialog(const CAlarmTimeDlg &dialog);
    // Removes the record shown in the row from the display list.
    void RemoveRecord(int row);
    // The selected row, or -1.
    int SelectedRow() const;

    CApplication &app;
    // The display list: row r shows record count - 1 - r, the newest first.
    std::vector<AlarmRecord> m_records;
    // What the list sections hold, as read at opening and written since: only this list
    // writes them.
    std::vector<AlarmRecord> m_stored;
    AlarmScheduler scheduler;
    CListView m_list;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};
