/*
 * Tests CFileDialog against the real open-file dialog of Windows, with no user present. Run stores
 * the name to type, starts a 50 ms timer and calls DoModal; the dialog's own message loop then
 * dispatches the timer to DriveOpenDialog, which finds the window by its title and posts OK or
 * Cancel. The callback gets no context argument, so typedName and dialogSeen carry the state and
 * must be set before the dialog opens.
 */
#include <gtest/gtest.h>
#include <string>
#include "device_testing.h"
#include "framework.h"

namespace {

constexpr wchar_t kFolder[] = L"C:\\tests\\framework-open";
constexpr wchar_t kProgram[] = L"C:\\tests\\framework-open\\tool.exe";
constexpr wchar_t kTitle[] = L"起動ＡＰのパス";
constexpr int kFileNameBox = 0x47c; // the dialog's file name combo box (cmb13)

// What the timer does once the open-file dialog is up: type a name and confirm, or cancel.
const wchar_t *typedName = nullptr;
// Also the guard that lets the timer act once per test: SetUp clears it, and the first tick that
// finds the dialog sets it.
bool dialogSeen = false;

void CALLBACK DriveOpenDialog(HWND, UINT, UINT_PTR, DWORD)
{
    HWND dialog = FindWindowW(L"#32770", kTitle);
    if (!dialog || dialogSeen)
        return;
    dialogSeen = true;
    if (typedName) {
        SetDlgItemTextW(dialog, kFileNameBox, typedName);
        // Posted, not sent, so the timer callback returns before the dialog handles the button and
        // closes.
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    } else {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
}

class OpenFileDialog : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(kFolder));
        ASSERT_TRUE(WriteFileBytes(kProgram, "MZ"));
        dialogSeen = false;
    }
    void TearDown() override { RemoveFolderTree(kFolder); }

    INT_PTR Run(CFileDialog &dialog, const wchar_t *name)
    {
        typedName = name;
        // Without a window the given id is ignored and SetTimer returns a new one, which KillTimer
        // needs.
        UINT_PTR timer = SetTimer(nullptr, 0, 50, &DriveOpenDialog);
        INT_PTR result = dialog.DoModal();
        KillTimer(nullptr, timer);
        return result;
    }
};

TEST_F(OpenFileDialog, ChosenFileGivesItsFullPath)
{
    CFileDialog dialog(L"EXE", nullptr, OFN_HIDEREADONLY, nullptr);
    // DriveOpenDialog searches for this title; under another one no tick would find the dialog and
    // DoModal would keep waiting.
    dialog.m_ofn.lpstrTitle = kTitle;
    EXPECT_EQ(Run(dialog, kProgram), IDOK);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(dialog.GetPathName().MakeUpper(), CString(kProgram).MakeUpper());
}

TEST_F(OpenFileDialog, DefaultExtensionIsAddedToATypedName)
{
    CFileDialog dialog(L"EXE", nullptr, OFN_HIDEREADONLY, nullptr);
    dialog.m_ofn.lpstrTitle = kTitle;
    EXPECT_EQ(Run(dialog, L"C:\\tests\\framework-open\\tool"), IDOK);
    // Upper-cased on both sides because the default extension is given as EXE while kProgram ends
    // in exe.
    EXPECT_EQ(dialog.GetPathName().MakeUpper(), CString(kProgram).MakeUpper());
}

TEST_F(OpenFileDialog, CancelGivesCancelAndNoPath)
{
    CFileDialog dialog(L"EXE", nullptr, OFN_HIDEREADONLY, L"Programs (*.exe)|*.exe|All|*.*||");
    dialog.m_ofn.lpstrTitle = kTitle;
    EXPECT_EQ(Run(dialog, nullptr), IDCANCEL);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(dialog.GetPathName(), L"");
}

} // namespace
