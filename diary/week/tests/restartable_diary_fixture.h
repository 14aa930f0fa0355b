#pragma once
#include "diary_window_fixture.h"

// The diary window fixture for tests that close the diary and start it again.
class RestartableDiaryTest : public DiaryWindowTest {
protected:
    // Closes the diary, or finds it closed, so that it can start again in the same test.
    void EndRun()
    {
        CloseTheDiary();
        UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
    }
};
