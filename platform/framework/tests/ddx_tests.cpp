/*
 * Checks the transfer between a dialog's members and its controls in both directions, and the
 * message boxes that refused input brings up. One DoDataExchange serves both ways: opening the
 * dialog copies members to controls, while OK or UpdateData(TRUE) reads them back and validates.
 * Steps passed to RunModal play the user, and the tests then compare members, dialog result and
 * recorded boxes. The fixture supplies the application object, whose name the boxes carry, and the
 * recorder.
 */
#include <gtest/gtest.h>
#include "message_box_recorder.h"
#include "modal_driver.h"
#include "test_resource.h"

namespace {

// Fields in the order the alarm's time dialog exchanges them: combo box, radio group, two
// ranged numbers, a limited text, a check box.
class FieldsDialog : public CDialog {
public:
    FieldsDialog() : CDialog(IDD_FIELDS) {}

    CComboBox choice;
    CListView list;
    int kind = -1;
    UINT month = 0;
    UINT year = 0;
    CString message;
    int sound = 0;

    // The order of the calls is the order in which errors are found. The validation calls get no
    // control id, so each has to come right after the exchange of its own field for the focus to
    // land on the right control.
    void DoDataExchange(CDataExchange *dx) override
    {
        DDX_Control(dx, IDC_CHOICE, choice);
        DDX_Control(dx, IDC_LIST, list);
        // The value is the position in the group that starts with this button: 0 for the date
        // button, 1 for the next, 2 for the repeat button, -1 for none.
        DDX_Radio(dx, IDC_KIND_DATE, kind);
        DDX_Text(dx, IDC_MONTH, month);
        DDV_MinMaxUInt(dx, month, 1, 12);
        DDX_Text(dx, IDC_YEAR, year);
        DDV_MinMaxUInt(dx, year, 1999, 2037);
        DDX_Text(dx, IDC_MESSAGE, message);
        // On the way to the controls this sets the edit's length limit to 20; on the way back it
        // checks the text that was read.
        DDV_MaxChars(dx, message, 20);
        DDX_Check(dx, IDC_SOUND, sound);
    }
};

class DataExchange : public testing::Test {
protected:
    TestApplication app;
    MessageBoxRecorder boxes;
};

TEST_F(DataExchange, OpeningFillsTheControlsFromTheMembers)
{
    FieldsDialog dialog;
    dialog.kind = 1;
    dialog.month = 4;
    dialog.year = 2002;
    dialog.message = L"会議";
    dialog.sound = 1;
    std::wstring monthText, yearText, messageText;
    // Each of these starts at the opposite of what is expected, so an unread state cannot pass.
    UINT afterChecked = 0, dateChecked = 1, soundChecked = 0;
    LRESULT limit = 0;
    RunModal(dialog, {[&](HWND window) {
        monthText = dialog.GetDlgItemText(IDC_MONTH).Str();
        yearText = dialog.GetDlgItemText(IDC_YEAR).Str();
        messageText = dialog.GetDlgItemText(IDC_MESSAGE).Str();
        dateChecked = IsDlgButtonChecked(window, IDC_KIND_DATE);
        afterChecked = IsDlgButtonChecked(window, IDC_KIND_AFTER);
        soundChecked = IsDlgButtonChecked(window, IDC_SOUND);
        limit = SendDlgItemMessageW(window, IDC_MESSAGE, EM_GETLIMITTEXT, 0, 0);
        // Ends the dialog directly, without OK and so without reading the fields back.
        EndDialog(window, IDCANCEL);
    }});
    EXPECT_EQ(monthText, L"4");
    EXPECT_EQ(yearText, L"2002");
    EXPECT_EQ(messageText, L"会議");
    EXPECT_EQ(dateChecked, BST_UNCHECKED);
    EXPECT_EQ(afterChecked, BST_CHECKED);
    EXPECT_EQ(soundChecked, BST_CHECKED);
    EXPECT_EQ(limit, 20);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DataExchange, OkReadsEveryFieldBack)
{
    // Month and year start at 0, outside their ranges, yet no box is expected: the ranges count
    // only when the fields are read back.
    FieldsDialog dialog;
    EXPECT_EQ(RunModal(dialog, {[](HWND window) {
                                    ClickButton(window, IDC_KIND_REPEAT);
                                    // Blanks around a number are accepted. 12 and 2037 are the
                                    // upper ends of their ranges and still valid.
                                    SetControlText(window, IDC_MONTH, L" 12 ");
                                    SetControlText(window, IDC_YEAR, L"2037");
                                    SetControlText(window, IDC_MESSAGE, L"時間がたちましたよ～");
                                    ClickButton(window, IDC_SOUND);
                                    ClickButton(window, IDOK);
                                }}),
              IDOK);
    EXPECT_EQ(dialog.kind, 2);
    EXPECT_EQ(dialog.month, 12u);
    EXPECT_EQ(dialog.year, 2037u);
    EXPECT_EQ(dialog.message, L"時間がたちましたよ～");
    EXPECT_EQ(dialog.sound, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DataExchange, RadioGroupWithNoButtonCheckedReadsMinusOne)
{
    FieldsDialog dialog;
    // A button is set at opening, so the -1 at the end has to come from the controls. Month and
    // year need valid values, or OK would be refused.
    dialog.kind = 0;
    dialog.month = 1;
    dialog.year = 2000;
    EXPECT_EQ(RunModal(dialog, {[](HWND window) {
                                    // Clicking a radio button cannot clear it, so its state is set
                                    // directly.
                                    CheckDlgButton(window, IDC_KIND_DATE, BST_UNCHECKED);
                                    ClickButton(window, IDOK);
                                }}),
              IDOK);
    EXPECT_EQ(dialog.kind, -1);
}

TEST_F(DataExchange, FirstFailingFieldShowsItsMessageTakesTheFocusAndKeepsTheDialogOpen)
{
    // Numbers have to be read whole: "1x" is refused, not taken as 1. 4294967296 is one more than
    // a UINT holds; if it wrapped to 0, the range message would appear in place of the one
    // expected.
    struct Case {
        const wchar_t *month;
        const wchar_t *year;
        const wchar_t *message;
        const wchar_t *expectedText;
        int expectedFocus;
    } cases[] = {
        {L"13", L"2002", L"", L"Please enter an integer between 1 and 12.", IDC_MONTH},
        {L"0", L"2002", L"", L"Please enter an integer between 1 and 12.", IDC_MONTH},
        {L"abc", L"2002", L"", L"Please enter a positive integer.", IDC_MONTH},
        {L"", L"2002", L"", L"Please enter a positive integer.", IDC_MONTH},
        {L"-1", L"2002", L"", L"Please enter a positive integer.", IDC_MONTH},
        {L"1x", L"2002", L"", L"Please enter a positive integer.", IDC_MONTH},
        {L"4294967296", L"2002", L"", L"Please enter a positive integer.", IDC_MONTH},
        {L"12", L"2038", L"", L"Please enter an integer between 1999 and 2037.", IDC_YEAR},
        {L"12", L"1998", L"", L"Please enter an integer between 1999 and 2037.", IDC_YEAR},
        {L"12", L"abc", L"", L"Please enter a positive integer.", IDC_YEAR},
        // The month comes before the year: only its message is shown.
        {L"13", L"abc", L"", L"Please enter an integer between 1 and 12.", IDC_MONTH},
        {L"12", L"2002", L"123456789012345678901", L"Please enter no more than 20 characters.",
         IDC_MESSAGE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "month " << c.month << ", year " << c.year);
        // The recorder lives through all the cases, so boxes of the previous case have to go
        // before this one is counted.
        boxes.Clear();
        FieldsDialog dialog;
        HWND focus = nullptr, expectedFocus = nullptr, dialogWindow = nullptr;
        bool openAfterOk = false;
        DWORD selectionEnd = 0;
        // Two steps are needed: the first presses OK, and the second looks at the dialog once the
        // refusal has been dealt with.
        INT_PTR result = RunModal(dialog, {
            [&](HWND window) {
                dialogWindow = window;
                SetControlText(window, IDC_MONTH, c.month);
                SetControlText(window, IDC_YEAR, c.year);
                // The edit's limit of 20 holds for typing; the 21 characters set by the program go
                // in whole and reach the check made on reading back.
                SetControlText(window, IDC_MESSAGE, c.message);
                // No case expects the focus on this control, so finding it on the failed field
                // shows that it was moved there.
                SetFocus(GetDlgItem(window, IDC_SOUND));
                ClickButton(window, IDOK);
            },
            [&](HWND window) {
                openAfterOk = IsWindow(window) != FALSE;
                focus = GetFocus();
                expectedFocus = GetDlgItem(window, c.expectedFocus);
                // Only the end of the selection is asked for. It should equal the text length: 2
                // for "13", 0 for an empty field.
                SendMessageW(expectedFocus, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&selectionEnd));
                EndDialog(window, IDCANCEL);
            }});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(openAfterOk);
        // The entries below are read by index, so an empty list has to stop the test here. Exactly
        // one box also shows that a second bad field stays silent.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.expectedText);
        EXPECT_EQ(boxes.Boxes()[0].caption, kTestAppName);
        EXPECT_EQ(boxes.Boxes()[0].owner, dialogWindow);
        EXPECT_EQ(boxes.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        EXPECT_EQ(focus, expectedFocus);
        // The failed text is selected, so typing replaces it.
        EXPECT_EQ(selectionEnd, static_cast<DWORD>(wcslen(c.expectedFocus == IDC_MESSAGE ? c.message
                                                          : c.expectedFocus == IDC_MONTH ? c.month
                                                                                         : c.year)));
    }
}

TEST_F(DataExchange, CorrectedFieldThenConfirms)
{
    FieldsDialog dialog;
    EXPECT_EQ(RunModal(dialog, {[](HWND window) {
                                    SetControlText(window, IDC_MONTH, L"13");
                                    SetControlText(window, IDC_YEAR, L"2002");
                                    ClickButton(window, IDOK);
                                },
                                [](HWND window) {
                                    // The refused dialog is still open and keeps the year set
                                    // before, so only the month needs correcting.
                                    SetControlText(window, IDC_MONTH, L"4");
                                    ClickButton(window, IDOK);
                                }}),
              IDOK);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(dialog.month, 4u);
    EXPECT_EQ(dialog.year, 2002u);
}

TEST_F(DataExchange, UpdateDataAnswersWhetherTheFieldsWereValid)
{
    FieldsDialog dialog;
    BOOL valid = TRUE, afterFix = FALSE;
    RunModal(dialog, {[&](HWND window) {
        // The year starts at 0 and would fail the second call, so it is made valid first and the
        // month alone decides both answers.
        SetControlText(window, IDC_YEAR, L"2002");
        SetControlText(window, IDC_MONTH, L"x");
        // The box for "x" goes to the recorder; the dialog stays open, since UpdateData only reads
        // and reports.
        valid = dialog.UpdateData(TRUE);
        SetControlText(window, IDC_MONTH, L"3");
        afterFix = dialog.UpdateData(TRUE);
        EndDialog(window, IDCANCEL);
    }});
    EXPECT_FALSE(valid);
    EXPECT_TRUE(afterFix);
    EXPECT_EQ(dialog.month, 3u);
}

// Reads its controls back on every text change, as the alarm's action dialog does to keep its
// OK button right.
class LiveDialog : public FieldsDialog {
public:
    int changesSeen = 0;
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        // An edit control sends EN_CHANGE when a program sets its text too, so filling the
        // controls can lead here in the middle of an exchange.
        if (id == IDC_MESSAGE && code == EN_CHANGE) {
            ++changesSeen;
            UpdateData(TRUE);
            return TRUE;
        }
        return FieldsDialog::OnCommand(id, code, control);
    }
};

// The message is filled before the check box. A read at that moment would take the still unchecked
// box into sound and turn 1 into 0 before it was ever shown, so the test looks at both the handler
// count and the check box.
TEST_F(DataExchange, ChangeHandlersDoNotRunWhileTheControlsAreFilled)
{
    LiveDialog dialog;
    dialog.month = 4;
    dialog.year = 2002;
    dialog.message = L"会議";
    dialog.sound = 1;
    int changesAtOpen = -1;
    UINT soundAtOpen = 0;
    RunModal(dialog, {[&](HWND window) {
        changesAtOpen = dialog.changesSeen;
        soundAtOpen = IsDlgButtonChecked(window, IDC_SOUND);
        // Once the dialog is open, a change does reach the handler, which reads the new text into
        // the member without OK.
        SetControlText(window, IDC_MESSAGE, L"会議室");
        EndDialog(window, IDCANCEL);
    }});
    EXPECT_EQ(changesAtOpen, 0);
    EXPECT_EQ(soundAtOpen, BST_CHECKED);
    EXPECT_EQ(dialog.changesSeen, 1);
    EXPECT_EQ(dialog.message, L"会議室");
    EXPECT_EQ(dialog.sound, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(FrameworkTexts, PlaceholdersAreFilled)
{
    // The range text takes two values and the length text only one, so the last argument can be
    // left out.
    EXPECT_EQ(FormatFrameworkText(kIntegerRangeText, L"1", L"12"),
              L"Please enter an integer between 1 and 12.");
    EXPECT_EQ(FormatFrameworkText(kMaxCharsText, L"20"), L"Please enter no more than 20 characters.");
}

} // namespace
