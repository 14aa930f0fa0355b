/*
 * Opens the about box through the diary's menu command, once for each way of closing it, and
 * checks what it showed. The driver's callback gathers the values while the dialog is open; the
 * expectations run after the command has returned.
 */
#include "about_dialog.h"
#include "diary_window_fixture.h"
#include "dialog_driver.h"

#include "caption_ok.h"

#include <string>

namespace {

const std::wstring kAboutCaption = L"ベモ日誌CE";

class AboutDialogTest : public DiaryWindowTest {
protected:
    DialogDriver driver{{kAboutCaption}};
};

// Closed by the caption's OK button and by the close box.
TEST_F(AboutDialogTest, ShowsTheIconAndTheVersionBesideVersion)
{
    ASSERT_TRUE(OpenDiary());
    for (UINT message : {UINT(WM_COMMAND), UINT(WM_SYSCOMMAND)}) {
        std::wstring version;
        RECT label{}, value{};
        bool icon = false, captionOk = false;
        driver.Then(kAboutCaption, [&](HWND dialog) {
            HWND number = GetDlgItem(dialog, IDC_ABOUT_VERSION);
            version = WindowText(number);
            GetWindowRect(number, &value);
            for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (WindowText(child) == L"Version")
                    GetWindowRect(child, &label);
                // The style's type bits are compared as a whole, since they hold one value rather
                // than separate flags.
                if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                    icon = SendMessageW(child, STM_GETICON, 0, 0) != 0;
            }
            captionOk = (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) != 0;
            // Posted rather than sent, so that the callback returns before the dialog starts to
            // close.
            PostMessageW(dialog, message, message == WM_COMMAND ? IDOK : SC_CLOSE, 0);
        });
        Command(IDM_ABOUT);
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(version, L"2.05");
        EXPECT_TRUE(label.right > label.left);
        // The label must end before the version begins, with both on the same top line.
        EXPECT_LE(label.right, value.left);
        EXPECT_EQ(label.top, value.top);
        EXPECT_TRUE(icon);
        EXPECT_TRUE(captionOk);
        EXPECT_EQ(GetFocus(), panes[2].textEdit);
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

} // namespace
