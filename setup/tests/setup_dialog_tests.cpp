/*
 * Tests the setup dialog inside the test process, with its real modal loop but with recorded
 * message boxes and a scratch install. Each test writes the location file and pages it needs, then
 * hands its steps to ModalDriver, whose timer runs them once the dialog is visible. The driver
 * then closes the dialog, so checks on the files come after Run, while checks on the window and
 * the boxes sit in the steps. The state of the driver is static, so one dialog can be driven at a
 * time.
 */
#include "setup_dialog.h"

#include "caption_tap.h"
#include "device_testing.h"
#include "install_location.h"
#include "message_box_recorder.h"
#include "resource.h"
#include "setup_app.h"
#include "setup_fixture.h"
#include "setup_messages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a modal dialog and drives it from inside its own loop: once the dialog shows, the steps
// run on it, and then it is closed with a tap on its caption OK button.
class ModalDriver {
public:
    // DoModal blocks until the dialog closes, so the timer has to be set before it. The timer
    // belongs to no window, and the dialog's own message loop calls Tick. The result is what
    // DoModal returned, IDOK after the caption tap.
    static INT_PTR Run(CDialog &dialog, std::function<void(HWND)> steps)
    {
        current = &dialog;
        pending = std::move(steps);
        UINT_PTR timer = SetTimer(nullptr, 0, 10, &ModalDriver::Tick);
        EXPECT_NE(timer, 0u);
        INT_PTR result = dialog.DoModal();
        // Tick has normally stopped the timer already, and a second KillTimer then merely fails.
        // It matters when the dialog ended without ever becoming visible.
        KillTimer(nullptr, timer);
        current = nullptr;
        return result;
    }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR timer, DWORD)
    {
        // Ticks that come before the window exists or shows are ignored, and the timer tries again
        // 10 ms later.
        if (!current || !IsWindowVisible(current->m_hWnd) || !pending)
            return;
        // Stopped before the steps run, because a message loop inside them could deliver another
        // tick and start them a second time.
        KillTimer(nullptr, timer);
        HWND dialog = current->m_hWnd;
        std::function<void(HWND)> steps = std::move(pending);
        // A moved-from std::function has no specified state, so it is emptied explicitly for the
        // test in Tick to hold.
        pending = nullptr;
        // A failed ASSERT in the steps returns only from the steps, so the tap below still closes
        // the dialog and DoModal cannot hang on it.
        steps(dialog);
        TapCaptionOk(dialog);
    }

    static void TapCaptionOk(HWND dialog)
    {
        LPARAM tap = 0;
        ASSERT_TRUE(CaptionOkTapPoint(dialog, &tap));
        SendMessageW(dialog, WM_NCLBUTTONDOWN, HTCAPTION, tap);
    }

    static inline CDialog *current = nullptr;
    static inline std::function<void(HWND)> pending;
};

std::wstring FolderBox(HWND dialog)
{
    return WindowText(GetDlgItem(dialog, IDC_FOLDER));
}

// Sends the parent the same notification a clicked button sends. The call returns after the dialog
// has handled it, so the boxes and files can be checked right away.
void PressRecord(HWND dialog)
{
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_RECORD_FOLDER, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDC_RECORD_FOLDER)));
}

// Members are built in this order and destroyed in reverse, so the dialog goes before the
// recorder, the scratch folder and the application. The dialog is built before a test writes the
// location file, so the tests rely on the file being read when the dialog opens.
class SetupDialogTest : public testing::Test {
protected:
    SetupApp application;   // gives the message boxes the program's name
    ScratchInstall scratch;
    MessageBoxRecorder boxes;
    SetupDialog dialog{ScratchInstall::kLocation};
};

TEST_F(SetupDialogTest, OpensCentredWithItsTextsIconsAndTheRecordedFolder)
{
    // The second line must not show up in the folder box: only the text before the first line end
    // is the folder.
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\My Documents\\Diary\r\n\\Old\r\n"));
    INT_PTR result = ModalDriver::Run(dialog, [](HWND window) {
        EXPECT_EQ(WindowText(window), L"ベモ日誌CE初期設定");
        EXPECT_EQ(DialogStaticTexts(window),
                  L"ﾍﾞﾓ日誌CEを利用する前の初期設定を行います\nｲﾝｽﾄｰﾙしたﾌｫﾙﾀﾞ名を入力してください\n現在の設定");
        EXPECT_EQ(WindowText(GetDlgItem(window, IDC_RECORD_FOLDER)), L"はい");
        EXPECT_EQ(FolderBox(window), L"\\My Documents\\Diary");
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_BIG, 0), 0);
        EXPECT_NE(SendMessageW(window, WM_GETICON, ICON_SMALL, 0), 0);
        EXPECT_TRUE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);

        RECT window_{}, work{};
        ASSERT_TRUE(GetWindowRect(window, &window_));
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
        // Both midpoints are rounded by integer division, hence the tolerance of 2 pixels.
        EXPECT_NEAR((window_.left + window_.right) / 2, (work.left + work.right) / 2, 2);
        EXPECT_NEAR((window_.top + window_.bottom) / 2, (work.top + work.bottom) / 2, 2);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The scratch install starts without a location file and this test writes none. The box must
// already be recorded when the dialog is visible, since the steps press nothing.
TEST_F(SetupDialogTest, AMissingLocationFileIsReportedAndTheDialogStaysOpen)
{
    INT_PTR result = ModalDriver::Run(dialog, [this](HWND window) {
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, kLocationFileMissing);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"Pelkon");
        EXPECT_EQ(boxes.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(FolderBox(window), L"");
    });
    EXPECT_EQ(result, IDOK);
}

// The second press meets a location file and pages that already name the typed folder, and has to
// succeed just like the first.
TEST_F(SetupDialogTest, RecordsTheTypedFolderAsOftenAsPressed)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    scratch.WritePages("\\Voredod");
    const std::wstring folder = ScratchInstall::kTypedInstallFolder;
    ModalDriver::Run(dialog, [&](HWND window) {
        SetDlgItemTextW(window, IDC_FOLDER, folder.c_str());
        PressRecord(window);
        PressRecord(window);
        // ASSERT on the count comes first, so a missing box ends the steps instead of letting the
        // loop pass with nothing checked.
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        for (const MessageBoxRecorder::Box &box : boxes.Boxes()) {
            EXPECT_EQ(box.text, kSetupDone);
            EXPECT_EQ(box.caption, L"Pelkon");
            EXPECT_EQ(box.owner, window);
        }
        EXPECT_TRUE(IsWindowVisible(window));
    });
    std::string location;
    ASSERT_TRUE(ReadFileBytes(ScratchInstall::kLocation, &location));
    const std::string folderText = ToShiftJis(folder);
    // The new folder has 21 bytes and the old file only 10, so nothing of the old text is left
    // behind the NUL.
    EXPECT_EQ(location, folderText + '\0');
    EXPECT_EQ(scratch.Page(kMainPageName), ScratchInstall::MainPage(folderText));
    EXPECT_EQ(scratch.Page(kSubPageNames[6]), ScratchInstall::SubPage(folderText, kSubPageNames[6]));
}

TEST_F(SetupDialogTest, FailuresCarryTheErrorCaptionAndNameThePage)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    scratch.WritePages("\\Voredod");
    // With this one page gone the others are still in place, so the message has to name exactly
    // this page, under the folder as typed and without a drive.
    ASSERT_TRUE(DeleteFileW(scratch.PagePath(kSubPageNames[3]).c_str()));
    ModalDriver::Run(dialog, [&](HWND window) {
        SetDlgItemTextW(window, IDC_FOLDER, ScratchInstall::kTypedInstallFolder);
        PressRecord(window);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, ScratchInstall::kTypedInstallFolder +
                                             WideFolder(kSubPageNames[3]) + kPageMissing);
        EXPECT_EQ(boxes.Boxes()[0].caption, kErrorCaption);
    });
}

// Only a device path is recorded: the synchroniser reaches the folder over the remote file
// layer, which refuses drives and relative paths.
TEST_F(SetupDialogTest, AFolderThatIsTooLongOrNoDevicePathIsRefusedWithAMessage)
{
    ASSERT_TRUE(WriteFileBytes(ScratchInstall::kLocation, "\\Voredod\r\n"));
    scratch.WritePages("\\Voredod");
    struct Case {
        std::wstring typed;
        const wchar_t *message;
    } cases[] = {
        {L"\\" + std::wstring(259, L'a'), kFolderTooLong},
        // The scratch install named with its drive and relative to C:, where either would
        // reach it: no page of it may change.
        {ScratchInstall::kInstallFolder, kFolderNotDevicePath},
        {L"tests\\pelkon\\Install", kFolderNotDevicePath},
    };
    ModalDriver::Run(dialog, [&](HWND window) {
        for (const Case &c : cases) {
            // Cleared for each case, so the count of 1 and the text belong to this press alone.
            boxes.Clear();
            SetDlgItemTextW(window, IDC_FOLDER, c.typed.c_str());
            PressRecord(window);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.message) << testing::PrintToString(c.typed);
            EXPECT_EQ(boxes.Boxes()[0].caption, L"Pelkon");
        }
    });
    // A refusal must come before any write: the main page and the location file still have the
    // bytes written at the start, line end included.
    EXPECT_EQ(scratch.Page(kMainPageName), ScratchInstall::MainPage("\\Voredod"));
    std::string location;
    ASSERT_TRUE(ReadFileBytes(ScratchInstall::kLocation, &location));
    EXPECT_EQ(location, "\\Voredod\r\n");
}

}  // namespace
