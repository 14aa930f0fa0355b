/*
 * Runs the dialog from its real template and checks what it shows, what it returns and what it
 * leaves in the settings. The dialog call blocks, so a timer started before it answers from inside
 * its loop. The test and the timer callback share one visit record: the test writes the planned
 * answer there, and the callback adds what it saw.
 */
#include "carry_over_dialog.h"
#include "caption_ok.h"
#include "device_testing.h"
#include "settings.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What the dialog showed, and how the test answers it from inside the dialog's own loop.
struct DialogVisit {
    bool tick = false;
    int button = 0;
    bool seen = false;
    std::wstring boxText;
    bool boxChecked = false;
    bool captionOk = false;
};

DialogVisit visit;

void CALLBACK AnswerCarryOverDialog(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = FindWindowW(MAKEINTATOM(32770), L"詳細設定");
    // Until the dialog exists the timer keeps ticking; once it is found, the timer is stopped so
    // that it answers once.
    if (!dialog)
        return;
    KillTimer(nullptr, timer);
    HWND box = GetDlgItem(dialog, IDC_CARRY_OVER_BOX);
    visit.seen = true;
    visit.boxText = WindowText(box);
    visit.boxChecked = IsDlgButtonChecked(dialog, IDC_CARRY_OVER_BOX) == BST_CHECKED;
    visit.captionOk = (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN) != 0;
    if (visit.tick)
        SendMessageW(box, BM_CLICK, 0, 0);
    SendMessageW(dialog, WM_COMMAND, visit.button, 0);
}

TEST(CarryOverDialogTest, TemplateShowsTheOptionAndOkStoresIt)
{
    // With {1, true, IDCANCEL, 0, 1} the box starts checked, the click clears it, and cancelling
    // returns 0 and leaves the setting at 1.
    struct Case {
        int before;
        bool tick;
        int button;
        INT_PTR result;
        int after;
    } cases[] = {
        {0, true, IDOK, IDOK, 1},
        {1, true, IDOK, IDOK, 0},
        {1, false, IDOK, IDOK, 1},
        {0, true, IDCANCEL, 0, 0},
        {1, true, IDCANCEL, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.tick << " " << c.button);
        settings.carryOver = c.before;
        // Without this reset, seen would still be true from the case before.
        visit = DialogVisit{};
        visit.tick = c.tick;
        visit.button = c.button;
        ASSERT_TRUE(SetTimer(nullptr, 0, 20, AnswerCarryOverDialog));
        EXPECT_EQ(RunCarryOverDialog(GetModuleHandleW(nullptr), nullptr), c.result);
        ASSERT_TRUE(visit.seen);
        EXPECT_EQ(visit.boxText, L"携帯端末側で週予定の繰越しを行う");
        EXPECT_EQ(visit.boxChecked, c.before == 1);
        EXPECT_TRUE(visit.captionOk);
        EXPECT_EQ(settings.carryOver, c.after);
    }
    settings.carryOver = 0;
}

} // namespace
