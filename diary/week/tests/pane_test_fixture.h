#pragma once
#include "diary_window_fixture.h"

// The diary's window with a way to move to a pane.
class PaneTest : public DiaryWindowTest {
protected:
    // Moves to the pane as a tap into its text does.
    void FocusPane(int pane)
    {
        SetFocus(panes[pane].textEdit);
        PostMessageW(panes[pane].textEdit, WM_LBUTTONUP, 0, 0);
        Pump();
        ASSERT_EQ(FocusedPane(), pane);
    }
};
