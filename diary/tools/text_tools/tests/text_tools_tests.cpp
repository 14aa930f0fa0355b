/*
 * Runs the half-width and link commands on the selection of pane 2 in an open diary. The programs
 * started are observed through a file: SetUp stores its path in the registry, the browser in
 * \Windows adds its command line there as one line for each start, and RecordedStarts waits for
 * those lines. Failures are read from the message boxes the fixture catches.
 */
#include "diary_window_fixture.h"
#include "settings.h"

#include "device_clock.h"
#include "start_record.h"

#include <string>

namespace {

class TextToolsTest : public DiaryWindowTest {
protected:
    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceClockKey, kBrowserRecordValue, REG_SZ,
                                  kRecordFile, sizeof(kRecordFile)),
                  ERROR_SUCCESS);
    }
    void TearDown() override
    {
        // Removes the value again, so that a browser started by other tests records nothing here.
        HKEY key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kDeviceClockKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, kBrowserRecordValue);
            RegCloseKey(key);
        }
        DiaryWindowTest::TearDown();
    }

    // Start and end are those of EM_SETSEL: the end is exclusive, and the defaults 0 and -1 select
    // the whole text.
    void Select(const std::wstring &text, int start = 0, int end = -1)
    {
        SetWindowTextW(panes[2].textEdit, text.c_str());
        SendMessageW(panes[2].textEdit, EM_SETSEL, start, end);
    }

    // The browser's starts so far, once there are this many lines.
    static std::string RecordedStarts(size_t lines)
    {
        std::string bytes;
        // The browser is another process and writes in its own time, so the file is read again
        // every 50 ms for up to 30 seconds. On a timeout the bytes read so far are returned, and
        // the caller's comparison fails. The unsigned difference stays right when the tick count
        // wraps.
        for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000; Sleep(50)) {
            if (ReadFileBytes(kRecordFile, &bytes)) {
                size_t found = 0;
                for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
                    ++found;
                if (found >= lines)
                    break;
            }
        }
        return bytes;
    }

    static std::string Utf8(const std::wstring &text)
    {
        // One UTF-16 unit needs at most three bytes in UTF-8; the string is then cut to the length
        // really written.
        std::string bytes(text.size() * 3, '\0');
        bytes.resize(WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(),
                                         int(bytes.size()), nullptr, nullptr));
        return bytes;
    }

    static constexpr wchar_t kRecordFile[] = L"C:\\tests\\diaryshell\\browser.txt";
};

TEST_F(TextToolsTest, HalfWidthReplacesTheSelectionAsOneUndoableEdit)
{
    ASSERT_TRUE(OpenDiary());
    // Characters 3 to 13 are selected, from Ａ to で. The full-width backslash and the kana in that
    // range have to survive.
    Select(L"会議はＡｂｃ１２３！　￥＼です", 3, 14);
    // Clears the mark, so that finding it set afterwards shows the command's replacement counted
    // as an edit.
    SendMessageW(panes[2].textEdit, EM_SETMODIFY, FALSE, 0);
    Command(IDM_TO_HALF_WIDTH);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"会議はAbc123! \\＼です");
    EXPECT_TRUE(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0));
    Command(IDM_UNDO);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"会議はＡｂｃ１２３！　￥＼です");
}

// Three reasons to do nothing: no character would change, the selection is empty, or it has 259
// characters, one more than the command takes.
TEST_F(TextToolsTest, HalfWidthLeavesThePaneUntouchedWhenNothingWouldChange)
{
    ASSERT_TRUE(OpenDiary());
    const std::wstring tooLong(259, L'Ａ');
    struct Case {
        std::wstring text;
        int start, end;
    } cases[] = {{L"ひらがなと漢字", 0, -1}, {L"ＡＢＣ", 1, 1}, {tooLong, 0, -1}};
    for (const Case &c : cases) {
        Select(c.text, c.start, c.end);
        // With the undo buffer emptied, a possible undo afterwards can only mean that the command
        // edited the pane, even if the text looks the same.
        SendMessageW(panes[2].textEdit, EM_EMPTYUNDOBUFFER, 0, 0);
        Command(IDM_TO_HALF_WIDTH);
        EXPECT_EQ(WindowText(panes[2].textEdit), c.text);
        EXPECT_FALSE(SendMessageW(panes[2].textEdit, EM_CANUNDO, 0, 0)) << c.text.size();
    }
    Select(std::wstring(258, L'Ａ'));
    Command(IDM_TO_HALF_WIDTH);
    EXPECT_EQ(WindowText(panes[2].textEdit), std::wstring(258, L'A')) << "258 characters still fit";
}

TEST_F(TextToolsTest, WebAddressAtTheSelectionsStartGoesWholeToTheBrowser)
{
    ASSERT_TRUE(OpenDiary());
    const std::wstring withWords = L"http://example.com/a?b=1 -new-window 会議";
    // None of these may start the browser: the address is not at the start, the scheme is in
    // capitals, or it is missing. A start here would add a line and spoil the exact comparison
    // below.
    for (const wchar_t *ignored : {L"予定 http://example.com", L"HTTP://example.com", L"www.example.com"}) {
        Select(ignored);
        Command(IDM_OPEN_LINK);
    }
    // Starts at 3, after 朝 and the line break, and ends before the final line break, so a
    // selection inside a longer text is what counts.
    Select(L"朝\r\n" + withWords + L"\r\n", 3, 3 + int(withWords.size()));
    Command(IDM_OPEN_LINK);
    EXPECT_EQ(GetFocus(), panes[2].textEdit);
    EXPECT_EQ(RecordedStarts(1), Utf8(withWords + L"\r\n"));
    Select(L"https://example.com/");
    Command(IDM_OPEN_LINK);
    EXPECT_EQ(RecordedStarts(2), Utf8(withWords + L"\r\nhttps://example.com/\r\n"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(TextToolsTest, FileLinkStartsItsProgramWithoutArgumentsOrNamesTheMissingOne)
{
    ASSERT_TRUE(OpenDiary());
    Select(L"file://\\Windows\\webview.exe");
    Command(IDM_OPEN_LINK);
    // One line with nothing on it: the program was started once, with an empty command line.
    EXPECT_EQ(RecordedStarts(1), "\r\n");

    Select(L"file://\\Windows\\nothere.exe");
    Command(IDM_OPEN_LINK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"\\Windows\\nothere.exeを起動できません");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_EQ(GetFocus(), panes[2].textEdit);

    // A path cannot carry arguments for the program it names.
    boxes.Clear();
    Select(L"file://\\Windows\\webview.exe\" http://example.com");
    Command(IDM_OPEN_LINK);
    EXPECT_EQ(boxes.OnlyText(), L"\\Windows\\webview.exe\" http://example.comを起動できません");

    boxes.Clear();
    const std::wstring longPath = L"\\Windows\\" + std::wstring(300, L'x') + L".exe";
    Select(L"file://" + longPath);
    Command(IDM_OPEN_LINK);
    EXPECT_EQ(boxes.OnlyText(), longPath + L"を起動できません");
    EXPECT_EQ(RecordedStarts(1), "\r\n") << "nothing else was started";
}

TEST_F(TextToolsTest, ABrowserThatCannotBeStartedIsReported)
{
    ASSERT_TRUE(OpenDiary());
    // A bare name, so the program is sought in \Windows, where it does not exist.
    wcscpy_s(settings.browserProgram, L"nobrowser.exe");
    Select(L"http://example.com");
    Command(IDM_OPEN_LINK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"ブラウザの起動に失敗しました。");
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONSTOP));
}

} // namespace
