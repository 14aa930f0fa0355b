/*
 * Starts, locks and reopens the diary to check when the key prompt appears, which answers open the
 * week and in what form the key reaches the settings file. Tests that need a key either write a
 * settings record before the start or set the key through the setup dialog. Dialog steps are
 * queued first, since OpenDiary and Command return only after the modal dialog has ended. A dialog
 * left open by one step is met again by the next one with the same caption. Panes without text and
 * a weekStart of 0 stand for a week not shown yet.
 */
#include "dialog_driver.h"
#include "restartable_diary_fixture.h"
#include "key_dialogs.h"
#include "key_hash.h"
#include "key_text_search.h"
#include "settings.h"

#include "caption_ok.h"

#include <string>

namespace {

constexpr DayNumber kMonday1April2002 = 3378;
const std::wstring kEntryCaption = L"「鍵」を入力";
const std::wstring kSetupCaption = L"「鍵の設定」";
const std::wstring kChangeCaption = L"「鍵」の変更";

class LockTest : public RestartableDiaryTest {
protected:
    void SetUp() override
    {
        RestartableDiaryTest::SetUp();
        // One entry on a known day: its text in pane 2, the Wednesday, tells a week that is shown
        // from one that is not.
        ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 3, L".dat"), ToShiftJis(L"12:30 会議")));
    }

    static std::wstring SettingsFile() { return DataPath(L"DailiData.Sys"); }

    // A settings record holding this key field, written before the diary starts.
    static void WriteRecord(const wchar_t *keyField)
    {
        // The key field is stored just as given, so a caller can write a hash or a key in clear.
        // The rest of the record stays zero but for the face and height.
        DiarySettings record{};
        wcscpy_s(record.lockKey, keyField);
        wcscpy_s(record.fontFace, L"ＭＳ ゴシック");
        record.fontSize = 12;
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), std::string(reinterpret_cast<const char *>(&record), sizeof record)));
    }

    static void WriteLockedRecord(const wchar_t *key)
    {
        wchar_t field[520];
        ASSERT_TRUE(HashKey(key, field, std::size(field)));
        WriteRecord(field);
    }

    // Reads the file, not the record in memory. A file of another size gives a text that no caller
    // expects, and the result is a copy because the bytes go when this returns.
    static std::wstring StoredKeyField()
    {
        std::string record = FileContent(SettingsFile());
        if (record.size() != sizeof(DiarySettings))
            return L"<no record>";
        return reinterpret_cast<const DiarySettings *>(record.data())->lockKey;
    }

    static bool PanesEmpty()
    {
        for (const WeekPane &pane : panes) {
            if (GetWindowTextLengthW(pane.textEdit) != 0)
                return false;
        }
        return true;
    }

    // Opens the diary and answers its key prompt with the key typed and OK.
    void OpenWithKey(const wchar_t *key)
    {
        // The step holds only the pointer to the key, which is enough because it runs before
        // OpenDiary returns. Whether the week opened is left for the caller to check.
        driver.Then(kEntryCaption, [key](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_KEY_TEXT, key);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        OpenDiary();
    }

    // Command 40038 with the two texts typed and OK.
    void ChangeKey(const wchar_t *current, const wchar_t *newKey)
    {
        driver.Then(kSetupCaption, [current, newKey](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_KEY_TEXT, current);
            SetDlgItemTextW(dialog, IDC_NEW_KEY_TEXT, newKey);
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        Command(IDM_LOCK_SETTINGS);
    }

    void ExpectOnlyBox(const wchar_t *text)
    {
        // Fatal, because the lines below index the first box. The boxes are cleared at the end so
        // that a later check counts from zero.
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, text);
        EXPECT_EQ(boxes.Boxes()[0].caption, kChangeCaption);
        EXPECT_EQ(boxes.Boxes()[0].Buttons(), UINT(MB_OK));
        boxes.Clear();
    }

    // Also asks the driver whether a dialog came unexpected or a queued step was left over.
    void ExpectWeekShown()
    {
        EXPECT_TRUE(driver.Unexpected().empty());
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(diary.weekStart, kMonday1April2002);
        EXPECT_EQ(WindowText(panes[2].textEdit), L"12:30 会議");
    }

    DialogDriver driver{{kEntryCaption, kSetupCaption}};
};

TEST_F(LockTest, WithoutAKeyTheWeekShowsWithNoPrompt)
{
    ASSERT_TRUE(OpenDiary());
    ExpectWeekShown();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(StoredKeyField(), kNoKeyMarker);
}

TEST_F(LockTest, KeySetAndClosedIsAskedForAtTheNextStartBeforeAnyTextIsShown)
{
    ASSERT_TRUE(OpenDiary());
    // With no key set, the current-key text is not looked at.
    ChangeKey(L"何でも", L"Secret鍵1");
    ExpectOnlyBox(L"「鍵」は変更されました。");
    EndRun();
    std::string record = FileContent(SettingsFile());
    // The key is looked for whole and by its ASCII start, so a key stored only in part would be
    // noticed too.
    EXPECT_FALSE(BytesHoldText(record, L"Secret鍵1"));
    EXPECT_FALSE(BytesHoldText(record, L"Secret"));
    EXPECT_TRUE(IsKeyHash(StoredKeyField().c_str())) << StoredKeyField();

    // The prompt, over a week not shown yet; a week command arriving meanwhile shows nothing.
    bool emptyWhileAsked = false, emptyAfterCommand = false;
    driver.Then(kEntryCaption, [&](HWND dialog) {
        emptyWhileAsked = PanesEmpty() && diary.weekStart == 0;
        EXPECT_EQ(DialogStaticTexts(dialog), L"この日誌は「鍵」がかかっています。\n鍵の入力(&I)   :");
        HWND box = GetDlgItem(dialog, IDC_KEY_TEXT);
        EXPECT_TRUE(GetWindowLongW(box, GWL_STYLE) & ES_PASSWORD);
        EXPECT_EQ(SendMessageW(box, EM_GETLIMITTEXT, 0, 0), kMaxKeyLength);
        EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        // Posted, so that it gets its turn in the open prompt's message loop. This step leaves the
        // prompt up, and the next one looks at the panes again.
        PostMessageW(diary.mainWindow, WM_COMMAND, IDM_TODAY, 0);
    });
    driver.Then(kEntryCaption, [&](HWND dialog) {
        emptyAfterCommand = PanesEmpty() && diary.weekStart == 0;
        SetDlgItemTextW(dialog, IDC_KEY_TEXT, L"Secret鍵1");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(OpenDiary());
    EXPECT_TRUE(emptyWhileAsked);
    EXPECT_TRUE(emptyAfterCommand);
    ExpectWeekShown();
    EXPECT_TRUE(boxes.Boxes().empty());

    // Later week changes never ask again.
    Command(IDM_NEXT_WEEK);
    Command(IDM_PREVIOUS_WEEK);
    ExpectWeekShown();
}

// A rejected answer makes CheckLockAtStart send WM_CLOSE, so each turn ends with no window and
// needs a fresh start.
TEST_F(LockTest, AnyOtherAnswerClosesTheDiaryWithoutShowingTheWeek)
{
    const struct {
        const wchar_t *name;
        const wchar_t *typed;  // null: the dialog is left another way
        UINT message;
        WPARAM wParam;
    } cases[] = {
        {L"other case", L"secret1", WM_COMMAND, IDOK},
        {L"full width", L"Ｓｅｃｒｅｔ１", WM_COMMAND, IDOK},
        {L"longer", L"Secret12", WM_COMMAND, IDOK},
        {L"empty", L"", WM_COMMAND, IDOK},
        {L"Esc", nullptr, WM_KEYDOWN, VK_ESCAPE},
        {L"close box", nullptr, WM_SYSCOMMAND, SC_CLOSE},
    };
    WriteLockedRecord(L"Secret1");
    const std::wstring stored = StoredKeyField();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool emptyWhileAsked = false;
        driver.Then(kEntryCaption, [&](HWND dialog) {
            emptyWhileAsked = PanesEmpty();
            HWND box = GetDlgItem(dialog, IDC_KEY_TEXT);
            // The last two cases have the right key in the box, so only the way out can be what
            // refuses it.
            SetWindowTextW(box, c.typed ? c.typed : L"Secret1");
            // Esc goes to the box, as from a keyboard; the dialog's message handling turns it into
            // IDCANCEL.
            if (c.message == WM_KEYDOWN)
                PostMessageW(box, c.message, c.wParam, 0);
            else
                PostMessageW(dialog, c.message, c.wParam, 0);
        });
        OpenDiary();
        EXPECT_TRUE(driver.Done());
        EXPECT_TRUE(emptyWhileAsked);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(diary.mainWindow, nullptr);
        EXPECT_EQ(diary.weekStart, 0);
        EXPECT_TRUE(boxes.Boxes().empty());
        // SaveSealedKey runs only after the right key, so a refused start leaves the stored hash
        // as it was.
        EXPECT_EQ(StoredKeyField(), stored);
        EndRun();
    }
}

// A refused change keeps the setup dialog open, so two steps meet the same dialog: one presses OK,
// the other reads the boxes and cancels.
TEST_F(LockTest, WrongCurrentKeyKeepsTheDialogItsEntriesAndTheKey)
{
    WriteLockedRecord(L"Secret1");
    OpenWithKey(L"Secret1");
    ExpectWeekShown();
    std::wstring keptCurrent, keptNew;
    driver.Then(kSetupCaption, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_KEY_TEXT, L"secret1");
        SetDlgItemTextW(dialog, IDC_NEW_KEY_TEXT, L"Other");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    driver.Then(kSetupCaption, [&](HWND dialog) {
        keptCurrent = BoxText(dialog, IDC_KEY_TEXT);
        keptNew = BoxText(dialog, IDC_NEW_KEY_TEXT);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_LOCK_SETTINGS);
    EXPECT_TRUE(driver.Done());
    ExpectOnlyBox(L"今の「鍵」が間違っています。\r\n「鍵」は変更されませんでした。");
    EXPECT_EQ(keptCurrent, L"secret1");
    EXPECT_EQ(keptNew, L"Other");
    // The text secret1 differs from the key only in the case of one letter and still does not
    // count as it.
    EXPECT_TRUE(KeyMatches(settings.lockKey, L"Secret1"));
    EXPECT_FALSE(KeyMatches(settings.lockKey, L"Other"));
}

TEST_F(LockTest, ClearingTheKeyOrSettingTheMarkerRemovesThePromptFromTheNextStart)
{
    // Both texts end in the no-key marker. The locked record is written anew in each turn, because
    // the one before removed the key.
    for (const wchar_t *newKey : {L"", L"NOKEYED"}) {
        SCOPED_TRACE(testing::Message() << "new key \"" << newKey << "\"");
        WriteLockedRecord(L"Secret1");
        OpenWithKey(L"Secret1");
        ChangeKey(L"Secret1", newKey);
        ExpectOnlyBox(L"「鍵」は解除されました。");
        EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
        EndRun();
        EXPECT_EQ(StoredKeyField(), kNoKeyMarker);
        ASSERT_TRUE(OpenDiary());
        ExpectWeekShown();
        EndRun();
    }
}

// The character 𠮷 has no Shift-JIS form while 鍵 has one, so the message names only the first. The
// key stays unset and the typed text stays in its box for correction.
TEST_F(LockTest, AKeyWithCharactersWithoutAShiftJisFormIsRefusedWhenSet)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring keptNew;
    driver.Then(kSetupCaption, [](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_NEW_KEY_TEXT, L"𠮷鍵");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    driver.Then(kSetupCaption, [&](HWND dialog) {
        keptNew = BoxText(dialog, IDC_NEW_KEY_TEXT);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_LOCK_SETTINGS);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(boxes.OnlyText(), L"ファイルに保存できない文字があります。その文字を消すか、ほかの文字に置き換えてください。\n新しい「鍵」: 𠮷");
    EXPECT_EQ(keptNew, L"𠮷鍵");
    EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
}

TEST_F(LockTest, ChangedKeyReplacesTheOldOne)
{
    WriteLockedRecord(L"Secret1");
    OpenWithKey(L"Secret1");
    ChangeKey(L"Secret1", L"ｶｷﾞ2");
    ExpectOnlyBox(L"「鍵」は変更されました。");
    EndRun();
    EXPECT_FALSE(BytesHoldText(FileContent(SettingsFile()), L"ｶｷﾞ2"));
    OpenWithKey(L"ｶｷﾞ2");
    ExpectWeekShown();
    EXPECT_FALSE(KeyMatches(settings.lockKey, L"Secret1"));
}

TEST_F(LockTest, ClearKeyOfAnOlderVersionIsWrittenHashedOnceItWasGiven)
{
    WriteRecord(L"ひみつ");
    const std::string older = FileContent(SettingsFile());
    OpenWithKey(L"ひみつ");
    ExpectWeekShown();
    // Read while the diary still runs: the hash is written right after the key was given, not
    // first at close.
    const std::string whileOpen = FileContent(SettingsFile());
    EXPECT_FALSE(BytesHoldText(whileOpen, L"ひみつ"));
    EXPECT_EQ(whileOpen.size(), older.size());
    EXPECT_TRUE(IsKeyHash(StoredKeyField().c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());
    EndRun();
    // Closing leaves the file byte for byte the same; the hash is not made anew.
    EXPECT_EQ(FileContent(SettingsFile()), whileOpen);
    OpenWithKey(L"ひみつ");
    ExpectWeekShown();
}

// Visible dialogs of the diary's thread other than the one given.
int OtherDialogsShown(HWND prompt)
{
    // The callback gets a single LPARAM, so the window to skip and the count travel together.
    struct Count {
        HWND prompt;
        int others;
    } count{prompt, 0};
    EnumThreadWindows(GetCurrentThreadId(), [](HWND shown, LPARAM param) -> BOOL {
        auto *count = reinterpret_cast<Count *>(param);
        wchar_t className[16];
        GetClassNameW(shown, className, 16);
        // #32770 is the window class of the system's dialogs, message boxes among them.
        if (shown != count->prompt && IsWindowVisible(shown) && lstrcmpW(className, L"#32770") == 0)
            ++count->others;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&count));
    return count.others;
}

// The commands are dropped, not kept: none has taken effect while the prompt is up, nor after the
// key was given.
TEST_F(LockTest, CommandsFromOtherProgramsWaitForTheKey)
{
    WriteLockedRecord(L"Secret1");
    int othersShown = -1;
    bool emptyWhileAsked = false;
    driver.Then(kEntryCaption, [](HWND) {
        for (int command : {IDM_MONTH_VIEW, IDM_SEARCH, IDM_CALENDAR, IDM_EXPORT_WEEK, IDM_BULK_ENTRY,
                            IDM_FONT, IDM_LOCK_SETTINGS, IDM_SELECT_ALL, IDM_EXIT})
            PostMessageW(diary.mainWindow, WM_COMMAND, command, 0);
    });
    driver.Then(kEntryCaption, [&](HWND dialog) {
        othersShown = OtherDialogsShown(dialog);
        emptyWhileAsked = PanesEmpty() && diary.weekStart == 0;
        SetDlgItemTextW(dialog, IDC_KEY_TEXT, L"Secret1");
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(OpenDiary());
    EXPECT_EQ(othersShown, 0);
    EXPECT_TRUE(emptyWhileAsked);
    ExpectWeekShown();
    // IDM_EXIT was among the posted commands and did not close the diary even after the key.
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(OtherDialogsShown(nullptr), 0);
    EXPECT_EQ(diary.searchDialog, nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(LockTest, DamagedSettingsNeverAskForAKey)
{
    // Fixed arithmetic instead of random bytes gives the same noise in each run: 89 first, then
    // (167 + 89) % 251 = 5.
    std::string noise(100, '\0');
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 167 + 89) % 251);
    // A stored hash cut short by a NUL, where the start of it could pass for a key typed in clear.
    WriteLockedRecord(L"Secret1");
    std::string cutHash = FileContent(SettingsFile());
    // The two bytes at 12 + 120 = 132 and 133 make one UTF-16 NUL. The record keeps its full size,
    // so the size alone does not give the damage away.
    cutHash[12 + 2 * 60] = '\0';
    cutHash[12 + 2 * 60 + 1] = '\0';
    // The order matters: a kept file is not overwritten, so the second and third turn find the
    // earlier names taken and get bad2 and bad3.
    const struct {
        std::string stored;
        const wchar_t *keptName;
    } turns[] = {
        {noise, L"DailiData.Sys.bad"},
        {std::string(), L"DailiData.Sys.bad2"},
        {cutHash, L"DailiData.Sys.bad3"},
    };
    for (const auto &turn : turns) {
        SCOPED_TRACE(turn.stored.size());
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), turn.stored));
        ASSERT_TRUE(OpenDiary());
        ExpectWeekShown();
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"設定ファイル(DailiData.Sys)を読み込めなかったため、設定を初期値に戻しました。"
                                         L"\r\n元のファイルは " + std::wstring(turn.keptName) + L" として残してあります。"
                                         L"\r\n「鍵」がかかっていた場合は解除されています。「鍵」の設定でかけ直せます。");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        boxes.Clear();
        EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
        EXPECT_EQ(settings.fontSize, 12);
        EXPECT_EQ(StoredKeyField(), kNoKeyMarker);
        EXPECT_EQ(FileContent(DataPath(turn.keptName)), turn.stored);
        // Told once: the next start reads the new record.
        EndRun();
        ASSERT_TRUE(OpenDiary());
        ExpectWeekShown();
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(FileContent(DataPath(turn.keptName)), turn.stored);
        EndRun();
    }
    EXPECT_EQ(FileContent(DataPath(L"DailiData.Sys.bad")), noise);
}

TEST_F(LockTest, SetupDialogShowsItsTextsAndGivesTheFocusBackToThePane)
{
    ASSERT_TRUE(OpenDiary());
    driver.Then(kSetupCaption, [&](HWND dialog) {
        EXPECT_EQ(DialogStaticTexts(dialog), L"日誌に「鍵」をかけます\n今の「鍵」(&O)   :\n新しい「鍵」(&N) :");
        HWND current = GetDlgItem(dialog, IDC_KEY_TEXT);
        HWND newKey = GetDlgItem(dialog, IDC_NEW_KEY_TEXT);
        EXPECT_TRUE(GetWindowLongW(current, GWL_STYLE) & ES_PASSWORD);
        // Only the current key is masked; the new one can be read while it is typed.
        EXPECT_FALSE(GetWindowLongW(newKey, GWL_STYLE) & ES_PASSWORD);
        EXPECT_EQ(SendMessageW(current, EM_GETLIMITTEXT, 0, 0), kMaxKeyLength);
        EXPECT_EQ(SendMessageW(newKey, EM_GETLIMITTEXT, 0, 0), kMaxKeyLength);
        EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        SetWindowTextW(newKey, L"Secret1");
        SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    Command(IDM_LOCK_SETTINGS);
    EXPECT_TRUE(driver.Done());
    EXPECT_EQ(GetFocus(), panes[2].textEdit);
    EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
