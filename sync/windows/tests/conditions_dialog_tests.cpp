/*
 * Drives CConditionsDialog through its real modal loop and checks both ends of its work: what the
 * controls show for a given state file, and what the file and SyncOptions hold after OK or cancel.
 * A DialogDriver is set up before DoModal and acts on the window from timer ticks. Texts a test
 * wants to compare later are copied out inside a step, because the window is gone once DoModal
 * returns. Message boxes go to a MessageBoxRecorder, which supplies the answers a user would give.
 * The tests share one scratch folder, cleared before and after each of them.
 */
#include "conditions_dialog.h"
#include "conditions_file.h"
#include "device_testing.h"
#include "dialog_driver.h"
#include "message_box_recorder.h"
#include "resource.h"
#include "app.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kScratch = L"C:\\tests\\trunvo-conditions-dialog";
const std::wstring kStateFile = kScratch + L"\\Trunvo.sys";
constexpr wchar_t kTitle[] = L"同期条件入力";

std::wstring ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

// An edit control keeps its read-only state in the ES_READONLY style bit, so the style tells the
// state at this moment, not just the one it was created with.
bool ReadOnly(HWND dialog, int id)
{
    return (GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
}

bool Checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

// What the dialog shows when it opens.
struct Shown {
    bool periodChecked;
    std::wstring from;
    std::wstring to;
    // True only when both period boxes are read-only; a single editable one makes it false.
    bool periodReadOnly;
    bool daysChecked;
    std::wstring days;
    bool daysReadOnly;

    // Compares field by field, so a field added here joins the checks without further code.
    bool operator==(const Shown &) const = default;
};

Shown Read(HWND dialog)
{
    // The values are matched to the fields by position, so this list has to keep the order of the
    // struct.
    return {Checked(dialog, IDC_PERIOD_CHECK), ItemText(dialog, IDC_PERIOD_FROM),
            ItemText(dialog, IDC_PERIOD_TO),
            ReadOnly(dialog, IDC_PERIOD_FROM) && ReadOnly(dialog, IDC_PERIOD_TO),
            Checked(dialog, IDC_DAYS_CHECK), ItemText(dialog, IDC_DAYS),
            ReadOnly(dialog, IDC_DAYS)};
}

// GoogleTest finds this by its name and argument type and uses it when a comparison fails. The
// texts go through PrintToString because a narrow stream does not take a std::wstring.
void PrintTo(const Shown &shown, std::ostream *out)
{
    *out << shown.periodChecked << " [" << testing::PrintToString(shown.from) << "-"
         << testing::PrintToString(shown.to) << "] ro " << shown.periodReadOnly << " | "
         << shown.daysChecked << " [" << testing::PrintToString(shown.days) << "] ro "
         << shown.daysReadOnly;
}

class ConditionsDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A run that was broken off may have left its folder behind, and its state file would
        // decide what the dialog shows.
        RemoveFolderTree(kScratch);
        ASSERT_TRUE(CreateFolderPath(kScratch));
    }
    void TearDown() override { RemoveFolderTree(kScratch); }

    // Opens the dialog, lets `act` work on it, and gives the dialog's result.
    INT_PTR Run(SyncOptions &options, const std::function<void(HWND)> &act)
    {
        DialogDriver driver;
        // `act` has to end the dialog itself, by a button for instance. If it does not, the driver
        // ends the dialog with IDABORT at its time limit and the check below fails.
        driver.Then(kTitle, [&](HWND dialog) {
            act(dialog);
            return true;
        });
        INT_PTR result = CConditionsDialog(options, kStateFile).DoModal();
        EXPECT_FALSE(driver.TimedOut());
        return result;
    }

    // A missing file gives "<missing>", which keeps it apart from an empty one.
    static std::string StateBytes()
    {
        std::string bytes;
        return ReadFileBytes(kStateFile, &bytes) ? bytes : std::string("<missing>");
    }
};

TEST_F(ConditionsDialogTest, ShowsTheStateFileOrTheCommandLine)
{
    struct Case {
        const char *stateFile; // null: no state file
        Shown shown;
    } cases[] = {
        {"19980601,19980630,30", {true, L"19980601", L"19980630", false, true, L"30", false}},
        {"00000000,99999999,", {true, L"", L"", false, false, L"", true}},
        {"19980601,,", {true, L"19980601", L"", false, false, L"", true}},
        {",,", {false, L"", L"", true, false, L"", true}},
        {",19980630,7", {false, L"", L"", true, true, L"7", false}},
        {nullptr, {true, L"19980601", L"", false, true, L"90", false}},
    };
    // The first field decides the period box: ",19980630,7" opens with it unchecked and the end
    // date not shown. The open values 00000000 and 99999999 appear as empty boxes, so
    // "00000000,99999999," is a checked period with no texts. The days box is checked when the
    // third field has a value, and unchecked boxes have read-only edits.
    for (const Case &c : cases) {
        // Removes the file of the case before, so that the null case really opens without one.
        DeleteFileW(kStateFile.c_str());
        if (c.stateFile) {
            ASSERT_TRUE(WriteFileBytes(kStateFile, c.stateFile));
        }
        // The command line's values, which only a missing state file lets through.
        SyncOptions options;
        options.pcPattern = L"P";
        options.devicePattern = L"D";
        options.dateFrom = L"19980601";
        options.dateTo = L"99999999";
        options.days = L"90";
        Shown shown{};
        MessageBoxRecorder boxes;
        // Cancelling asks for confirmation; without a yes the dialog would stay open.
        boxes.Answer(IDYES);
        EXPECT_EQ(Run(options, [&](HWND dialog) {
                      shown = Read(dialog);
                      PressDialogButton(dialog, IDCANCEL);
                  }),
                  IDCANCEL);
        EXPECT_EQ(shown, c.shown) << (c.stateFile ? c.stateFile : "no state file");
    }
}

TEST_F(ConditionsDialogTest, ConfirmFillsTheDefaultsOfCheckedEmptyBoxesAndSaves)
{
    struct Case {
        const char *stateFile;
        std::function<void(HWND)> edit;
        const char *saved;
    } cases[] = {
        {",,",
         [](HWND dialog) {
             // Both conditions are checked with nothing typed, so OK has to supply all three
             // values: the open period 00000000 to 99999999 and 30 days.
             ClickButton(dialog, IDC_PERIOD_CHECK);
             ClickButton(dialog, IDC_DAYS_CHECK);
         },
         "00000000,99999999,30"},
        {",,",
         [](HWND dialog) {
             // Only the end date stays empty here, so 99999999 is filled in beside the typed
             // values.
             ClickButton(dialog, IDC_PERIOD_CHECK);
             SetDlgItemTextW(dialog, IDC_PERIOD_FROM, L"19980601");
             ClickButton(dialog, IDC_DAYS_CHECK);
             SetDlgItemTextW(dialog, IDC_DAYS, L"7");
         },
         "19980601,99999999,7"},
        // Full-width digits, as an input method types them, are kept as ASCII digits.
        {",,",
         [](HWND dialog) {
             ClickButton(dialog, IDC_PERIOD_CHECK);
             SetDlgItemTextW(dialog, IDC_PERIOD_FROM, L"１９９８０６０１");
             SetDlgItemTextW(dialog, IDC_PERIOD_TO, L"1998０630");
             ClickButton(dialog, IDC_DAYS_CHECK);
             SetDlgItemTextW(dialog, IDC_DAYS, L"３０");
         },
         "19980601,19980630,30"},
        // Unchecking keeps the texts in the boxes but drops the conditions.
        {"19980601,19980630,30",
         [](HWND dialog) {
             ClickButton(dialog, IDC_PERIOD_CHECK);
             ClickButton(dialog, IDC_DAYS_CHECK);
             EXPECT_EQ(ItemText(dialog, IDC_PERIOD_FROM), L"19980601");
             EXPECT_TRUE(ReadOnly(dialog, IDC_PERIOD_FROM));
             EXPECT_TRUE(ReadOnly(dialog, IDC_DAYS));
         },
         ",,"},
        {"19980601,19980630,30", [](HWND) {}, "19980601,19980630,30"},
        // The calendar choice goes after the field of the days old contents are kept.
        {",,30", [](HWND dialog) { ClickButton(dialog, IDC_CALENDAR_CHECK); }, ",,30,,1"},
        {",,,90,1",
         [](HWND dialog) {
             EXPECT_TRUE(Checked(dialog, IDC_CALENDAR_CHECK));
             ClickButton(dialog, IDC_CALENDAR_CHECK);
         },
         ",,,90"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(kStateFile, c.stateFile));
        SyncOptions options;
        EXPECT_EQ(Run(options, [&](HWND dialog) {
                      c.edit(dialog);
                      PressDialogButton(dialog, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(StateBytes(), c.saved) << c.stateFile;
        // The saved text is parsed again and compared with the options the dialog left in memory,
        // so the present run and a later one that loads the file work with the same conditions.
        SyncOptions saved;
        ReadConditionFields(c.saved, saved);
        EXPECT_EQ(options.dateFrom, saved.dateFrom);
        EXPECT_EQ(options.dateTo, saved.dateTo);
        EXPECT_EQ(options.days, saved.days);
        EXPECT_EQ(options.dayCalendar, saved.dayCalendar);
    }
}

// The days old contents are kept come from a fourth field that only a file which has one gets
// back.
TEST_F(ConditionsDialogTest, ShowsWhereOldContentsAreKeptAndForHowLong)
{
    struct Case {
        const char *stateFile;
        const wchar_t *label;
        const char *saved;
    } cases[] = {
        {"19980601,19980630,30", L"置き換え・削除の前の内容の保存先（30日間残します）:",
         "19980601,19980630,30"},
        {",,,90", L"置き換え・削除の前の内容の保存先（90日間残します）:", ",,,90"},
        {",,,0", L"置き換え・削除の前の内容の保存先（すべて残します）:", ",,,0"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(WriteFileBytes(kStateFile, c.stateFile));
        SyncOptions options;
        // The backup folder is derived from this pattern: the part after the last backslash,
        // "*.D*", gives way to "Trunvo-backup".
        options.pcPattern = L"Z:\\HOME\\ME\\DIARY\\*.D*";
        std::wstring label, folder;
        EXPECT_EQ(Run(options, [&](HWND dialog) {
                      label = ItemText(dialog, IDC_BACKUP_LABEL);
                      folder = ItemText(dialog, IDC_BACKUP_FOLDER);
                      PressDialogButton(dialog, IDOK);
                  }),
                  IDOK);
        EXPECT_EQ(label, c.label) << c.stateFile;
        EXPECT_EQ(folder, L"Z:\\HOME\\ME\\DIARY\\Trunvo-backup");
        EXPECT_EQ(StateBytes(), c.saved);
    }
}

TEST_F(ConditionsDialogTest, ADayCountThatIsNoNumberIsRefusedAndTheDialogStays)
{
    // A digit at the start or the end is not enough: "30日" and the full-width 30 with a trailing
    // space are refused whole, neither cut short nor trimmed.
    for (const wchar_t *refused : {L"x7", L"30日", L"-5", L"３０ "}) {
        ASSERT_TRUE(WriteFileBytes(kStateFile, "19980601,19980630,30"));
        MessageBoxRecorder boxes;
        SyncOptions options;
        DialogDriver driver;
        driver.Then(kTitle, [&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_DAYS, refused);
            PressDialogButton(dialog, IDOK);
            return true;
        });
        driver.Then(kTitle, [&](HWND dialog) {
            // Both steps wait for the same title, and the dialog never closes in between. The
            // recorded message is what shows that the first OK has been handled; until then the
            // step answers false and is tried again.
            if (boxes.Boxes().empty())
                return false;
            // The refusal puts the user back in the box to be corrected.
            EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_DAYS));
            SetDlgItemTextW(dialog, IDC_DAYS, L"１５");
            PressDialogButton(dialog, IDOK);
            return true;
        });
        EXPECT_EQ(CConditionsDialog(options, kStateFile).DoModal(), IDOK);
        EXPECT_FALSE(driver.TimedOut());
        // Exactly one message: the second OK, with full-width 15, passes and is saved as ASCII 15.
        ASSERT_EQ(boxes.Boxes().size(), 1u) << refused;
        EXPECT_EQ(boxes.Boxes()[0].text, L"更新日指定の日数は数字で入力して下さい。");
        EXPECT_EQ(StateBytes(), "19980601,19980630,15") << refused;
        EXPECT_EQ(options.days, L"15");
    }
}

TEST_F(ConditionsDialogTest, CancelAsksAndNoKeepsTheDialogAsItWas)
{
    ASSERT_TRUE(WriteFileBytes(kStateFile, "19980601,19980630,30"));
    MessageBoxRecorder boxes;
    // The answers are used in order: no to the first question, yes to the second.
    boxes.Answer(IDNO);
    boxes.Answer(IDYES);
    SyncOptions options;
    DialogDriver driver;
    Shown before{}, afterNo{};
    driver.Then(kTitle, [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_DAYS, L"12");
        // Taken after the edit, so the later comparison shows that the unsaved 12 survives the
        // refused cancel.
        before = Read(dialog);
        PressDialogButton(dialog, IDCANCEL);
        return true;
    });
    driver.Then(kTitle, [&](HWND dialog) {
        if (boxes.Boxes().size() != 1)
            return false;
        afterNo = Read(dialog);
        // Closing the window goes the same way as the cancel button, so it asks the question a
        // second time.
        PostMessageW(dialog, WM_CLOSE, 0, 0);
        return true;
    });
    EXPECT_EQ(CConditionsDialog(options, kStateFile).DoModal(), IDCANCEL);
    EXPECT_FALSE(driver.TimedOut());
    EXPECT_EQ(afterNo, before);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    for (const MessageBoxRecorder::Box &box : boxes.Boxes()) {
        EXPECT_EQ(box.text, L"同期を取りやめますか？");
        EXPECT_EQ(box.caption, L"同期のキャンセルが選択されました。");
        EXPECT_EQ(box.Buttons(), static_cast<UINT>(MB_YESNO));
        EXPECT_EQ(box.Icon(), static_cast<UINT>(MB_ICONQUESTION));
    }
    // The file still says 30: the 12 typed before cancelling was not written.
    EXPECT_EQ(StateBytes(), "19980601,19980630,30");
}

} // namespace
