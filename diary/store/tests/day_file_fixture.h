#pragma once
#include "data_files.h"
#include "device_testing.h"
#include "diary_test_support.h"

#include <gtest/gtest.h>
#include <string>

// A data folder of its own for each test, removed afterwards.
class DayFileFixture : public testing::Test {
protected:
    explicit DayFileFixture(const wchar_t *folder) : folder(folder) {}

    void SetUp() override
    {
        RemoveFolderTree(folder);
        ASSERT_TRUE(CreateFolderPath(folder + L"\\DailyData"));
        wcscpy_s(dataFolder, folder.c_str());
    }
    void TearDown() override
    {
        dataFolder[0] = L'\0';
        RemoveFolderTree(folder);
    }

    std::wstring DayFile(DayNumber day, int kind) const
    {
        wchar_t path[kPathLength];
        EXPECT_TRUE(DiaryFilePath(day, kind, path, kPathLength));
        return path;
    }
    const std::wstring folder;
};

// Days of the week of Monday 1 April 2002.
constexpr DayNumber kMonday = 3378;
constexpr DayNumber kWednesday = 3380;
