/*
 * Checks the structure prepared for the system's file dialog without opening the dialog. Each case
 * gives a path and a mode and compares the starting folder, the flags and the fixed texts.
 */
#include "text_file_dialog.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Makes a filter list comparable as one string: its parts end in a null each and an empty part
// ends the list, so a plain comparison would stop after the first part.
std::wstring Filter(const wchar_t *pairs)
{
    std::wstring joined;
    for (const wchar_t *part = pairs; *part; part += wcslen(part) + 1)
        joined += std::wstring(part) + L"|";
    return joined;
}

TEST(TextFileChoiceTest, BothFormsProposeTheFileInItsFolderAndOnlyTheOpenFormNeedsAFile)
{
    // The last backslash of \caldata.txt is also its first character, so the folder stays "\";
    // caldata.txt has no backslash and gets no starting folder.
    struct Case {
        const wchar_t *path;
        int mode;
        const wchar_t *folder;  // null: none
        DWORD mustExist;
    } cases[] = {
        {L"\\Voredod\\20020401.txt", kPickSave, L"\\Voredod", 0},
        {L"\\caldata.txt", kPickOpen, L"\\", OFN_FILEMUSTEXIST},
        {L"caldata.txt", kPickOpen, nullptr, OFN_FILEMUSTEXIST},
        {L"C:\\My Documents\\a.txt", kPickSave, L"C:\\My Documents", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        wchar_t path[260];
        wcscpy_s(path, c.path);
        wchar_t folder[260] = L"";
        OPENFILENAMEW choice;
        PrepareTextFileChoice(nullptr, L"ファイル名を付けて保存", path, c.mode, folder, &choice);
        // Compares pointers: the dialog has to write its choice into the caller's own buffer.
        EXPECT_EQ(choice.lpstrFile, path);
        EXPECT_EQ(choice.nMaxFile, 260u);
        if (c.folder) {
            EXPECT_EQ(std::wstring(choice.lpstrInitialDir), c.folder);
        } else {
            EXPECT_EQ(choice.lpstrInitialDir, nullptr);
        }
        EXPECT_EQ(std::wstring(choice.lpstrTitle), L"ファイル名を付けて保存");
        EXPECT_EQ(std::wstring(choice.lpstrDefExt), L"txt");
        EXPECT_EQ(Filter(choice.lpstrFilter), L"ﾃｷｽﾄﾌｧｲﾙ|*.txt|すべてのﾌｧｲﾙ|*.*|");
        EXPECT_EQ(choice.Flags & OFN_FILEMUSTEXIST, c.mustExist);
        EXPECT_TRUE(choice.Flags & OFN_NOCHANGEDIR);
    }
}

} // namespace
