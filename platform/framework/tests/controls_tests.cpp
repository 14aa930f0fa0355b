/*
 * Opens dialogs whose members wrap a combo box, a list view or an animation control, and checks
 * what the wrappers answer. Each test gives RunModal a step that works on the controls while the
 * dialog is open and leaves results in locals for the checks after it has closed. DoDataExchange
 * binds the members to their controls, which has to happen before a step uses them.
 */
#include <gtest/gtest.h>
#include "device_testing.h"
#include "message_box_recorder.h"
#include "modal_driver.h"
#include "test_resource.h"

namespace {

// Binds the combo box and list view and records list-view notifications.
class ControlsDialog : public CDialog {
public:
    ControlsDialog() : CDialog(IDD_FIELDS) {}
    CComboBox choice;
    CListView list;
    std::vector<UINT> notifications;

    void DoDataExchange(CDataExchange *dx) override
    {
        DDX_Control(dx, IDC_CHOICE, choice);
        DDX_Control(dx, IDC_LIST, list);
    }
    BOOL OnNotify(UINT id, NMHDR *header, LRESULT *result) override
    {
        // FALSE reports the notification as not handled here.
        if (id != IDC_LIST || header->code != LVN_ITEMCHANGED)
            return FALSE;
        notifications.push_back(header->code);
        *result = 0;
        return TRUE;
    }
};

TEST(Controls, ComboBoxAddsSelectsAndReads)
{
    ControlsDialog dialog;
    // None of these starting values equals its expected result, so a step that never ran would
    // fail the test.
    int indexOfLast = -1, selected = -1, afterBadSelect = 0, count = 0;
    RunModal(dialog, {[&](HWND window) {
        EXPECT_EQ(dialog.choice.GetCurSel(), CB_ERR);
        // AddString answers the index of the new item, so three additions to an empty box leave 2
        // here.
        for (const wchar_t *name : {L"毎日", L"毎週月曜日", L"毎週火曜日"})
            indexOfLast = dialog.choice.AddString(name);
        dialog.choice.SetCurSel(1);
        selected = dialog.choice.GetCurSel();
        // Index 9 is past the last item, 2. The combo box answers CB_ERR and also drops its
        // selection, which is why selected is read first.
        afterBadSelect = dialog.choice.SetCurSel(9);
        count = dialog.choice.GetCount();
        EndDialog(window, IDOK);
    }});
    EXPECT_EQ(indexOfLast, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(afterBadSelect, CB_ERR);
    EXPECT_EQ(count, 3);
}

// The dialog object outlives both runs but its windows do not. A wrapper still holding the first
// run's destroyed combo box would not count the item added in the second run.
TEST(Controls, DialogShownAgainBindsItsNewControls)
{
    ControlsDialog dialog;
    int counts[2] = {-1, -1};
    for (int &count : counts)
        RunModal(dialog, {[&](HWND window) {
            dialog.choice.AddString(L"毎日");
            count = dialog.choice.GetCount();
            EndDialog(window, IDOK);
        }});
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(counts[1], 1);
}

TEST(Controls, ListViewRowsInsertedAtTheTopAndTheSelectedRow)
{
    ControlsDialog dialog;
    std::vector<std::wstring> rows;
    std::wstring sound;
    int selected = -2, noneSelected = -2, countAfterDelete = -1, columnIndex = -1;
    RunModal(dialog, {[&](HWND window) {
        columnIndex = dialog.list.InsertColumn(0, L"時間", LVCFMT_LEFT, 160);
        dialog.list.InsertColumn(1, L"音", LVCFMT_CENTER, 30);
        // Starting from -1 includes row 0 in the search; -1 as the answer means that no row is
        // selected.
        noneSelected = dialog.list.GetNextItem(-1, LVNI_SELECTED);
        // Inserting at index 0 pushes the earlier rows down: first; second, first; third, second,
        // first. The mark is set through the returned index, so it belongs to the row just added.
        for (const wchar_t *time : {L"first", L"second", L"third"}) {
            int row = dialog.list.InsertItem(0, time);
            dialog.list.SetItemText(row, 1, L"○");
        }
        for (int row = 0; row < dialog.list.GetItemCount(); ++row)
            rows.push_back(dialog.list.GetItemText(row, 0).Str());
        // Row 2 is "first" by now, so this also shows that its second column moved down with it.
        sound = dialog.list.GetItemText(2, 1).Str();
        dialog.list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        selected = dialog.list.GetNextItem(-1, LVNI_SELECTED);
        dialog.list.DeleteItem(selected);
        countAfterDelete = dialog.list.GetItemCount();
        EndDialog(window, IDOK);
    }});
    EXPECT_EQ(columnIndex, 0);
    EXPECT_EQ(noneSelected, -1);
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"third", L"second", L"first"}));
    EXPECT_EQ(sound, L"○");
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(countAfterDelete, 2);
    EXPECT_FALSE(dialog.notifications.empty()); // the selection change reached OnNotify
}

class AnimationDialog : public CDialog {
public:
    AnimationDialog() : CDialog(IDD_ANIMATION) {}
    CAnimateCtrl clip;
    void DoDataExchange(CDataExchange *dx) override { DDX_Control(dx, IDC_CLIP, clip); }
};

TEST(Controls, AnimationOfAMissingClipFailsAndTheDialogStillWorks)
{
    AnimationDialog dialog;
    BOOL opened = TRUE;
    // The dialog has to go on handling messages after the failed Open, or the Cancel click would
    // not end it.
    EXPECT_EQ(RunModal(dialog, {[&](HWND window) {
                                    opened = dialog.clip.Open(L"C:\\tests\\framework-no-such.avi");
                                    ClickButton(window, IDCANCEL);
                                }}),
              IDCANCEL);
    EXPECT_FALSE(opened);
    // The wrapper keeps the handle value after its window is gone; it proves the binding but is no
    // longer usable for calls.
    EXPECT_NE(dialog.clip.m_hWnd, nullptr);
}

// The test program's clip resource written out as a file.
bool WriteClipFile(const wchar_t *path)
{
    HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(IDR_CLIP), L"AVI");
    HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    if (!loaded)
        return false;
    // The locked memory belongs to the module, so there is nothing to free. The size is asked of
    // the resource handle, not of the loaded one.
    const char *bytes = static_cast<const char *>(LockResource(loaded));
    return WriteFileBytes(path, std::string_view(bytes, SizeofResource(nullptr, resource)));
}

TEST(Controls, AnimationPlaysAClipFromTheCurrentFolderOrFromTheResources)
{
    constexpr wchar_t folder[] = L"C:\\tests\\framework-clip";
    RemoveFolderTree(folder);
    ASSERT_TRUE(CreateFolderPath(folder));
    ASSERT_TRUE(WriteClipFile(L"C:\\tests\\framework-clip\\Sync.avi"));
    wchar_t previousFolder[MAX_PATH];
    // The current folder is shared by the whole process, so it is saved and put back for the other
    // tests.
    GetCurrentDirectoryW(MAX_PATH, previousFolder);
    SetCurrentDirectoryW(folder);

    AnimationDialog dialog;
    BOOL byName = FALSE, stopped = FALSE, played = FALSE, byResource = FALSE, closed = FALSE;
    RunModal(dialog, {[&](HWND window) {
        byName = dialog.clip.Open(L"Sync.avi");
        stopped = dialog.clip.Stop();
        played = dialog.clip.Play();
        // Replaces the clip opened from the file without a Close in between.
        byResource = dialog.clip.Open(IDR_CLIP);
        closed = dialog.clip.Close();
        ClickButton(window, IDCANCEL);
    }});
    // Windows does not delete a folder that is a process's current one, so leaving it comes before
    // the removal.
    SetCurrentDirectoryW(previousFolder);
    RemoveFolderTree(folder);
    EXPECT_TRUE(byName);
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(played);
    EXPECT_TRUE(byResource);
    EXPECT_TRUE(closed);
}

} // namespace
