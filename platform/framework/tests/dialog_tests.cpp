/*
 * Runs dialogs from templates and checks the order of their events, the ways of closing them and
 * the OK button in the caption, then the window wrapper with and without a window behind it.
 * LifecycleDialog writes a word into events for each handler of interest, and the tests compare
 * that list after RunModal returns. What can be seen only while the window exists is read in a
 * step and kept in locals. Painting starts a chain of its own: the first paint posts a command,
 * and that command may end the dialog.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>
#include "message_box_recorder.h"
#include "modal_driver.h"
#include "test_resource.h"

namespace {

// Records what the framework calls, and on the first paint posts itself a command, as the
// synchroniser's windows do to start their work once they are visible.
class LifecycleDialog : public CDialog {
public:
    LifecycleDialog() : CDialog(IDD_LIFECYCLE) {}

    std::vector<std::wstring> events;
    int endWith = 0; // when not 0, the posted command ends the dialog with it
    bool visibleAtFirstPaint = false;

    BOOL OnInitDialog() override
    {
        events.push_back(L"init");
        return CDialog::OnInitDialog();
    }
    void OnPaint() override
    {
        // Windows asks for painting again whenever part of the window needs it; the flag lets the
        // work start only once.
        if (painted)
            return;
        painted = true;
        visibleAtFirstPaint = IsWindowVisible() != FALSE;
        events.push_back(L"first paint");
        // Posted and not sent, so the command is handled after this paint handler has returned and
        // the dialog is not ended from within it. The high word of the parameter is 0, which gives
        // OnCommand a code of 0.
        PostMessage(WM_COMMAND, IDC_POSTED);
    }
    BOOL OnCommand(UINT id, UINT code, HWND control) override
    {
        if (id == IDC_POSTED) {
            events.push_back(L"posted");
            if (endWith)
                EndDialog(endWith);
            return TRUE;
        }
        return CDialog::OnCommand(id, code, control);
    }
    void OnOK() override
    {
        events.push_back(L"ok");
        // The base handler ends the dialog; without this call it would stay open after OK.
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        events.push_back(L"cancel");
        CDialog::OnCancel();
    }
    void OnDestroy() override { events.push_back(L"destroy"); }

private:
    bool painted = false;
};


TEST(DialogLifecycle, InitFirstPaintAndPostedCommandComeInOrderAndEndDialogGivesTheResult)
{
    LifecycleDialog dialog;
    dialog.endWith = 7;
    // No steps are passed: the posted command closes the dialog. 7 is neither IDOK nor IDCANCEL,
    // so it can only be the value given to EndDialog.
    EXPECT_EQ(RunModal(dialog, {}), 7);
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"init", L"first paint", L"posted", L"destroy"}));
    EXPECT_TRUE(dialog.visibleAtFirstPaint);
    // The handle is cleared once the window is gone, so later calls meet a null handle and not a
    // stale one.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(DialogLifecycle, LaterPaintsDoNotRepeatTheFirstPaintWork)
{
    LifecycleDialog dialog;
    EXPECT_EQ(RunModal(dialog, {[](HWND window) {
                                    // Marks the whole window for repainting and paints it before
                                    // the step returns, ahead of the Cancel click.
                                    InvalidateRect(window, nullptr, TRUE);
                                    UpdateWindow(window);
                                },
                                [](HWND window) { ClickButton(window, IDCANCEL); }}),
              IDCANCEL);
    EXPECT_EQ(std::count(dialog.events.begin(), dialog.events.end(), L"first paint"), 1);
}

TEST(DialogLifecycle, OkCancelCloseBoxAndEscapeReachTheirHandlers)
{
    // The Esc key is posted to the OK button because key messages go to a control, not to the
    // dialog; the modal loop turns it into a cancel command.
    struct Case {
        const wchar_t *name;
        DialogStep step;
        INT_PTR result;
        const wchar_t *handler;
    } cases[] = {
        {L"OK button", [](HWND w) { ClickButton(w, IDOK); }, IDOK, L"ok"},
        {L"Cancel button", [](HWND w) { ClickButton(w, IDCANCEL); }, IDCANCEL, L"cancel"},
        {L"close box", [](HWND w) { PostMessageW(w, WM_CLOSE, 0, 0); }, IDCANCEL, L"cancel"},
        {L"Esc key", [](HWND w) { PostMessageW(GetDlgItem(w, IDOK), WM_KEYDOWN, VK_ESCAPE, 0); },
         IDCANCEL, L"cancel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LifecycleDialog dialog;
        EXPECT_EQ(RunModal(dialog, {c.step}), c.result);
        // Only the presence of the handler's word is checked, since opening and painting add
        // entries too.
        EXPECT_NE(std::find(dialog.events.begin(), dialog.events.end(), c.handler), dialog.events.end());
    }
}

TEST(DialogLifecycle, MissingTemplateGivesMinusOne)
{
    CDialog dialog(IDD_MISSING);
    // Called directly, as no window ever appears on which a step could run.
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(DialogLifecycle, TemplateWithCaptionOkStyleGetsAButtonThatSendsOk)
{
    CDialog dialog(IDD_CAPTION_OK);
    RECT button{};
    INT_PTR result = RunModal(dialog, {[&](HWND window) {
        button = CaptionOkButtonRect(window);
        RECT frame;
        GetWindowRect(window, &frame);
        // The button's rectangle counts from the window's corner, but the mouse message needs
        // screen coordinates. With the window at 100 and the button from 200 to 220, the centre is
        // 100 + 210 = 310.
        POINT centre{frame.left + (button.left + button.right) / 2,
                     frame.top + (button.top + button.bottom) / 2};
        PostMessageW(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(centre.x, centre.y));
    }});
    EXPECT_FALSE(IsRectEmpty(&button));
    EXPECT_EQ(result, IDOK);
}

TEST(DialogLifecycle, DialogWithoutCaptionOkStyleHasNoButton)
{
    CDialog dialog(IDD_LIFECYCLE);
    // Starts as a non-empty rectangle, so an empty one has to come from the call.
    RECT button{1, 1, 2, 2};
    RunModal(dialog, {[&](HWND window) {
        button = CaptionOkButtonRect(window);
        EndDialog(window, IDOK);
    }});
    EXPECT_TRUE(IsRectEmpty(&button));
}

TEST(DialogWindow, CentreIconAndMessageBoxOfTheDialog)
{
    TestApplication app;
    MessageBoxRecorder boxes;
    CDialog dialog(IDD_LIFECYCLE);
    RECT placed{}, work{};
    HICON icon = app.LoadIcon(IDI_TEST, TRUE);
    HICON small = app.LoadIcon(IDI_TEST, FALSE);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(small, nullptr);
    ICONINFO info{};
    // GetIconInfo hands out copies of both bitmaps, which the caller has to delete; the icon
    // itself stays usable.
    ASSERT_TRUE(GetIconInfo(small, &info));
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(bitmap.bmWidth, GetSystemMetrics(SM_CXSMICON));
    HICON bigIcon = nullptr, smallIcon = nullptr;
    RunModal(dialog, {[&](HWND window) {
        // Moved to the corner first, so that centring has a visible effect.
        dialog.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dialog.CenterWindow();
        GetWindowRect(window, &placed);
        // This is the primary monitor's work area, the one CenterWindow uses for this window as
        // long as it has no visible owner.
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        dialog.SetIcon(icon, TRUE);
        dialog.SetIcon(small, FALSE);
        bigIcon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
        smallIcon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
        dialog.MessageBox(L"text");
        dialog.EndDialog(IDOK);
    }});
    int width = placed.right - placed.left, height = placed.bottom - placed.top;
    EXPECT_NEAR(placed.left, work.left + (work.right - work.left - width) / 2, 1);
    EXPECT_NEAR(placed.top, work.top + (work.bottom - work.top - height) / 2, 1);
    EXPECT_EQ(bigIcon, icon);
    EXPECT_EQ(smallIcon, small);
    // A window does not take over the icons it is given, so they are destroyed here, after the
    // dialog that showed them has closed.
    DestroyIcon(icon);
    DestroyIcon(small);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, kTestAppName);
    EXPECT_NE(boxes.Boxes()[0].owner, nullptr);
}

} // namespace

namespace {

TEST(WindowWrapper, NullHandleCallsFailHarmlessly)
{
    CWindow none;
    EXPECT_EQ(none.GetWindowText(), L"");
    EXPECT_EQ(none.GetDlgItem(IDOK).m_hWnd, nullptr);
    // Win32 alone could accept this by posting to the thread's queue; the wrapper has to refuse
    // it.
    EXPECT_FALSE(none.PostMessage(WM_COMMAND, IDOK));
    EXPECT_EQ(none.SetFocus().m_hWnd, nullptr);
    EXPECT_FALSE(none.DestroyWindow());
}

TEST(WindowWrapper, TextsStatesAndControlMessagesOfADialog)
{
    CDialog dialog(IDD_FIELDS);
    // Long enough to show that the text buffer is sized from the control's real length.
    std::wstring longText(3000, L'日'), readBack, caption;
    BOOL okEnabled = TRUE, readOnly = FALSE;
    UINT checked = BST_UNCHECKED;
    RunModal(dialog, {[&](HWND window) {
        dialog.SetDlgItemText(IDC_MESSAGE, longText.c_str());
        readBack = dialog.GetDlgItemText(IDC_MESSAGE).Str();
        dialog.SetWindowText(L"同期条件入力");
        caption = dialog.GetWindowText().Str();
        // Each GetDlgItem gives a new temporary wrapper; the disabled state lives in the window,
        // so the second one sees it.
        dialog.GetDlgItem(IDOK).EnableWindow(FALSE);
        okEnabled = dialog.GetDlgItem(IDOK).IsWindowEnabled();
        dialog.SendDlgItemMessage(IDC_YEAR, EM_SETREADONLY, TRUE);
        // An edit control shows its read-only state as a style bit, which is read back here
        // without the wrapper.
        readOnly = (GetWindowLongPtrW(GetDlgItem(window, IDC_YEAR), GWL_STYLE) & ES_READONLY) != 0;
        dialog.CheckDlgButton(IDC_SOUND, BST_CHECKED);
        checked = dialog.IsDlgButtonChecked(IDC_SOUND);
        dialog.EndDialog(IDOK);
    }});
    EXPECT_EQ(readBack, longText);
    EXPECT_EQ(caption, L"同期条件入力");
    EXPECT_FALSE(okEnabled);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(checked, static_cast<UINT>(BST_CHECKED));
}

} // namespace
