#pragma once
#include <string>

// The week the save loop writes: the Monday 1 April 2002.
constexpr int kSaveLoopWeek = 3378;
// The event the save loop sets once its texts stand ready and the saving begins.
inline constexpr wchar_t kSaveLoopReady[] = L"Local\\VemoSaveLoopReady";

// The text the save loop gives a pane in one of its two versions: long enough that its file
// takes many writes, no blank lines, so the file holds exactly its Shift-JIS bytes.
inline std::wstring SaveLoopText(int pane, int version)
{
    std::wstring text;
    int lines = 400 + 300 * pane;
    for (int line = 0; line < lines; ++line)
        text += L"予定 " + std::to_wstring(pane) + L"-" + std::to_wstring(version) + L"-" +
                std::to_wstring(line) + L" の行、資料を準備すること。\r\n";
    return text;
}
