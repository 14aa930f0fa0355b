#include "install_location.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordedFolderTest, EndsAtTheFirstControlByte)
{
    struct Case {
        const char *name;
        std::string bytes;
        std::string folder;
    } cases[] = {
        {"line end", "\\My Documents\\Diary\r\nmore\r\n", "\\My Documents\\Diary"},
        {"NUL and an older tail", std::string("\\A\0ld\\Folder\r\n", 14), "\\A"},
        {"end of file", "\\Voredod", "\\Voredod"},
        {"empty", "", ""},
        // Shift-JIS bytes above 0x7F belong to the folder: 日誌.
        {"Japanese folder", "\\\x93\xfa\x8e\x8f\r\n", "\\\x93\xfa\x8e\x8f"},
        {"only 260 bytes count", std::string(300, 'a'), std::string(260, 'a')},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecordedFolder(c.bytes), c.folder) << c.name;
}

TEST(FolderTextTest, ConvertsToShiftJisUpTo259Bytes)
{
    EXPECT_EQ(FolderText(L"\\日誌"), std::optional<std::string>("\\\x93\xfa\x8e\x8f"));
    EXPECT_EQ(FolderText(L""), std::optional<std::string>(""));
    EXPECT_EQ(FolderText(std::wstring(259, L'a')), std::optional<std::string>(std::string(259, 'a')));
    EXPECT_EQ(FolderText(std::wstring(260, L'a')), std::nullopt);
    // Full-width characters take two bytes each: 129 fit, 130 do not.
    EXPECT_EQ(FolderText(std::wstring(129, L'日'))->size(), 258u);
    EXPECT_EQ(FolderText(std::wstring(130, L'日')), std::nullopt);
}

TEST(FolderTextTest, RoundTripsThroughWideFolder)
{
    EXPECT_EQ(WideFolder(*FolderText(L"\\My Documents\\ﾍﾞﾓ日誌")), L"\\My Documents\\ﾍﾞﾓ日誌");
    EXPECT_EQ(WideFolder(""), L"");
}

}  // namespace
