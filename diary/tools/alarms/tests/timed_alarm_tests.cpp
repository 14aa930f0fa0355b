/*
 * Checks how selected pane text such as "12:30 会議" becomes a timed alarm request, or a message box
 * saying why it cannot. The pane supplies the date, the selection supplies the time and message,
 * and the fixture's clock decides what is already past. BuildTimedAlarm returns true with the line
 * filled, or false after at most one message box.
 */
#include "pane_test_fixture.h"
#include "alarm_requests.h"

#include <string>

namespace {

using TimedAlarmTest = PaneTest;

TEST_F(TimedAlarmTest, SelectionGivesTheRequestLineOrTheMessageThatRefusesIt)
{
    ASSERT_TRUE(OpenDiary());  // Wednesday 3 April 2002, 10:00
    // With "12:30@10 " in front this makes a selection of 258 characters, which is accepted. The
    // refused case further down has 6 + 253 = 259.
    const std::wstring longMessage(249, L'x');
    // Pane 3 at 08:00 is accepted because it is Thursday, and the memo pane stands for the Monday
    // after the shown week, 8 April. "@10" appends seconds and changes -f to -b. The selection 4
    // to 12 skips "朝礼" with its line break and takes the 8 characters of the middle line. 10:00
    // equals the current time and still passes, while 09:59 does not. 25:60 is reported for its
    // hour, so the hour is judged before the minute.
    struct Case {
        int pane;
        std::wstring text;
        int start, end;  // the selection; end -1 = to the end
        std::wstring line;
        MessageCode refusal;
    } cases[] = {
        {2, L"12:30 会議", 0, -1, L"-f200204031230 -AM \"会議\"", 0},
        {2, L"12:30", 0, -1, L"-f200204031230 -A", 0},
        {2, L"12:30    会議 室", 0, -1, L"-f200204031230 -AM \"会議 室\"", 0},
        {2, L"12:30   ", 0, -1, L"-f200204031230 -A", 0},
        {2, L"12:30@10 会議", 0, -1, L"-b20020403123010 -AM \"会議\"", 0},
        {2, L"12:30@10", 0, -1, L"-b20020403123010 -A", 0},
        {2, L"朝礼\r\n12:30 会議\r\n夕方", 4, 12, L"-f200204031230 -AM \"会議\"", 0},
        {2, L"12:30 \"会議\" 室", 0, -1, L"-f200204031230 -AM \"＂会議＂ 室\"", 0},
        {2, L"10:00 今", 0, -1, L"-f200204031000 -AM \"今\"", 0},
        {3, L"08:00", 0, -1, L"-f200204040800 -A", 0},
        {kMemoPane, L"09:00 週明け", 0, -1, L"-f200204080900 -AM \"週明け\"", 0},
        {2, L"12:30@10 " + longMessage, 0, -1, L"-b20020403123010 -AM \"" + longMessage + L"\"", 0},
        {2, L"9:30 会議", 0, -1, L"", kMsgTimeInvalid},
        {2, L"12.30", 0, -1, L"", kMsgTimeInvalid},
        {2, L"１２:３０", 0, -1, L"", kMsgTimeInvalid},
        {2, L"12:30@1", 0, -1, L"", kMsgTimeInvalid},
        {2, L"12:30会議", 0, -1, L"", kMsgTimeInvalid},
        {2, L"12:30 " + std::wstring(253, L'x'), 0, -1, L"", kMsgTimeInvalid},
        {2, L"24:00", 0, -1, L"", kMsgHourTooLarge},
        {2, L"25:00", 0, -1, L"", kMsgHourTooLarge},
        {2, L"25:60", 0, -1, L"", kMsgHourTooLarge},
        {2, L"12:60", 0, -1, L"", kMsgMinuteTooLarge},
        {2, L"09:59", 0, -1, L"", kMsgTimeInPast},
        {1, L"12:30", 0, -1, L"", kMsgTimeInPast},
        {1, L"23:59@10", 0, -1, L"", kMsgTimeInPast},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.pane << " " << c.text.size() << " chars");
        // Sets the focused pane that the next lines use, and with it the date of the request.
        FocusPane(c.pane);
        SetWindowTextW(diary.focusedPane, c.text.c_str());
        SendMessageW(diary.focusedPane, EM_SETSEL, c.start, c.end);
        // The recorder is shared by the whole test, so the count below holds for this case only
        // after clearing.
        boxes.Clear();
        wchar_t line[kRequestCapacity] = L"";
        bool built = BuildTimedAlarm(diary.focusedPane, line);
        if (c.refusal == 0) {
            EXPECT_TRUE(built);
            EXPECT_EQ(std::wstring(line), c.line);
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            EXPECT_FALSE(built);
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, MessageText(c.refusal));
            EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
            EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
            EXPECT_EQ(boxes.Boxes()[0].owner, window);
        }
    }
}

TEST_F(TimedAlarmTest, NothingSelectedDoesNothingAndShowsNothing)
{
    ASSERT_TRUE(OpenDiary());
    SetWindowTextW(panes[2].textEdit, L"12:30 会議");
    // Equal ends are a bare caret inside valid text: the whole line must not be used in its place.
    SendMessageW(panes[2].textEdit, EM_SETSEL, 3, 3);
    wchar_t line[kRequestCapacity] = L"unchanged";
    EXPECT_FALSE(BuildTimedAlarm(panes[2].textEdit, line));
    // The menu command takes the same silent way out as the direct call.
    Command(IDM_ALARM_FROM_TEXT);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
