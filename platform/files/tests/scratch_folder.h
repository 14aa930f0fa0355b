#pragma once
#include "device_testing.h"

#include <gtest/gtest.h>
#include <string>

// A folder of the temporary folder for each test, made empty before it and removed after it.
class ScratchFolderTest : public testing::Test {
protected:
    explicit ScratchFolderTest(const wchar_t *name) : name(name) {}

    void SetUp() override
    {
        wchar_t base[MAX_PATH];
        ASSERT_NE(GetTempPathW(ARRAYSIZE(base), base), 0u);
        folder = std::wstring(base) + name;
        RemoveFolderTree(folder);
        ASSERT_TRUE(CreateFolderPath(folder));
    }
    void TearDown() override { RemoveFolderTree(folder); }

    const wchar_t *name;
    std::wstring folder;
};
