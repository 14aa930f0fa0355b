#include "pane_test_fixture.h"

namespace {

// What input methods of other systems type reaches the day file as the code page's own
// characters; what the code page has no form for is never stored in another shape.
class StoredCharactersTest : public PaneTest {
protected:
    static std::wstring Refusal(const std::wstring &detail)
    {
        return L"ファイルに保存できない文字があります。その文字を消すか、ほかの文字に置き換えてください。\n" +
               detail;
    }
};

TEST_F(StoredCharactersTest, VariantsAreStoredAsTheCodePagesOwnCharacters)
{
    ASSERT_TRUE(OpenDiary());
    FocusPane(2);
    TypeInto(2, L"10時\u301C12時 \u2212 \u2014 \u00A3\u00A2\u00AC\u2016");
    PressKey(VK_TAB);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")),
              "10\x8E\x9E\x81\x60" "12\x8E\x9E \x81\x7C \x81\x5C \x81\x92\x81\x91\x81\xCA\x81\x61");
    // Read back as the code page has them.
    Command(IDM_NEXT_WEEK);
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"10時\uFF5E12時 \uFF0D \u2015 \uFFE1\uFFE0\uFFE2\u2225");
}

TEST_F(StoredCharactersTest, CharactersWithoutAFormStopTheSaveAndTheTextStays)
{
    const std::wstring thursday = DayFile(2002, 4, 4, L".dat");
    ASSERT_TRUE(WriteFileBytes(thursday, ToShiftJis(L"古い予定")));
    ASSERT_TRUE(OpenDiary());
    const wchar_t *typed = L"\U00020BB7野家でランチ、caf\u00E9で\U00020BB7";
    FocusPane(3);
    TypeInto(3, typed);
    PressKey(VK_TAB);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, Refusal(L"2002年4月4日: \U00020BB7、\u00E9"));
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));

    boxes.Clear();
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.OnlyText(), Refusal(L"2002年4月4日: \U00020BB7、\u00E9"));
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 1));
    EXPECT_EQ(WindowText(panes[3].textEdit), typed);
    EXPECT_TRUE(SendMessageW(panes[3].textEdit, EM_GETMODIFY, 0, 0));
    EXPECT_EQ(FileContent(thursday), ToShiftJis(L"古い予定"));

    // Closing is refused as for a failed save; without those characters the week saves.
    boxes.Clear();
    boxes.Answer(IDOK);
    boxes.Answer(IDNO);
    SendMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(window));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, L"変更を保存できませんでした（2002年4月4日）。保存せずに終了しますか？");
    boxes.Clear();
    TypeInto(3, L"吉野家でランチ、cafeで");
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(thursday), ToShiftJis(L"吉野家でランチ、cafeで"));
}

TEST_F(StoredCharactersTest, TheMemoIsNamedByItsWeek)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(kMemoPane, L"\U0001F600");
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.OnlyText(), Refusal(L"2002年4月1日からの週のメモ: \U0001F600"));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".dtw")), "<none>");
}

} // namespace
