#include "tool_dialog_driver.h"

#include <algorithm>
#include <vector>

namespace {

// The windows destroyed on this thread, in order.
std::vector<HWND> destroyed;

LRESULT CALLBACK NoteDestroy(int code, WPARAM wParam, LPARAM lParam)
{
    const auto *call = reinterpret_cast<const CWPSTRUCT *>(lParam);
    if (code == HC_ACTION && call->message == WM_DESTROY)
        destroyed.push_back(call->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

using ToolLoopTest = DiaryWindowTest;

// Another program closes the diary while a tool of the loop is open: the tool ends before the
// week's windows go, the typed text is saved, and no refresh of the week runs after it over
// windows that are gone, which would report a failure over a dead window.
TEST_F(ToolLoopTest, ClosingTheDiaryEndsTheOpenToolFirst)
{
    const struct {
        const char *name;
        int command;
    } tools[] = {{"calendar", IDM_CALENDAR}, {"month view", IDM_MONTH_VIEW}};
    for (const auto &tool : tools) {
        SCOPED_TRACE(tool.name);
        ASSERT_TRUE(OpenDiary());
        TypeInto(3, L"木曜の予定");
        HWND field = panes[3].textEdit;
        HWND dialog = nullptr;
        destroyed.clear();
        HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, NoteDestroy, nullptr, GetCurrentThreadId());
        ToolDialogDriver driver({[&](HWND open) {
            dialog = open;
            SendMessageW(window, WM_CLOSE, 0, 0);
        }});
        driver.Run(tool.command);
        Pump();
        UnhookWindowsHookEx(hook);

        EXPECT_FALSE(IsWindow(window));
        EXPECT_FALSE(IsWindow(dialog));
        auto dialogGone = std::find(destroyed.begin(), destroyed.end(), dialog);
        auto fieldGone = std::find(destroyed.begin(), destroyed.end(), field);
        ASSERT_NE(fieldGone, destroyed.end());
        EXPECT_LT(dialogGone, fieldGone);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(FileContent(DayFile(2002, 4, 4, L".dat")), ToShiftJis(L"木曜の予定"));
        window = nullptr;
        UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
        boxes.Clear();
        ASSERT_TRUE(DeleteFileW(DayFile(2002, 4, 4, L".dat").c_str()));
    }
}

} // namespace
