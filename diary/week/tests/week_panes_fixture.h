/*
 * Gives a test real EDIT controls in the shared panes array without opening the diary's main
 * window, so that texts can be loaded and saved through them. The host window comes after the data
 * folder is set up and goes before the folder is torn down.
 */
#pragma once
#include "day_file_fixture.h"
#include "panes.h"

// A data folder of its own with the eight panes' text fields in a hidden host window.
class WeekPanesFixture : public DayFileFixture {
protected:
    using DayFileFixture::DayFileFixture;

    void SetUp() override
    {
        DayFileFixture::SetUp();
        host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
        ASSERT_TRUE(host);
        for (WeekPane &pane : panes) {
            pane = WeekPane{};
            pane.textEdit = CreateWindowExW(0, L"EDIT", L"",
                                            WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN,
                                            0, 0, 200, 80, host, nullptr, GetModuleHandleW(nullptr), nullptr);
            ASSERT_TRUE(pane.textEdit);
        }
    }
    void TearDown() override
    {
        DestroyWindow(host);
        // Destroying the host destroyed its child fields too, so the handles left in panes are
        // dead.
        for (WeekPane &pane : panes)
            pane = WeekPane{};
        DayFileFixture::TearDown();
    }

    HWND host = nullptr;
};
