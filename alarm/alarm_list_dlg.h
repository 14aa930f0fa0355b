#pragma once
#include "alarm_candidates.h"
#include "alarm_schedule.h"
#include "alarm_services.h"
#include "framework.h"

#include <vector>

class CAlarmTimeDlg;

// The list of alarms (template 102) with add, change and delete. It takes over the alarms that
// requests added, and writes the list back to the profile after every change.
class CAlarmListDlg : public CDialog {
public:
    CAlarmListDlg(CApplication &app, AlarmServices &services);

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code, HWND control) override;
    void OnDestroy() override;

private:
    void InsertColumns();
    void LoadRecords();
    void InsertRow(const AlarmRecord &record);
    void WriteBack();
    void OnNew();
    void OnChange();
    void OnDelete();
    // Whether the dialog's date (for the date kind) exists and lies after the moment; shows
    // the reason when not.
    bool CheckTime(const CAlarmTimeDlg &dialog, time_t moment);
    void AddFromDialog(const CAlarmTimeDlg &dialog);
    // Removes the record shown in the row, with its candidate, and reschedules without it.
    void RemoveRecord(int row);
    // The selected row, or -1.
    int SelectedRow() const;

    CApplication &app;
    // The display list: row r shows record count - 1 - r, the newest first.
    std::vector<AlarmRecord> m_records;
    CandidateLists m_candidates;
    AlarmScheduler scheduler;
    CListView m_list;
    HICON bigIcon = nullptr;
    HICON smallIcon = nullptr;
};
