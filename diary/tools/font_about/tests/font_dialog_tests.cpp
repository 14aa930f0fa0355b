/*
 * Drives the font dialog in a running diary and checks what it lists, selects, shows as a sample
 * and leaves behind. A dialog step is queued with driver.Then before Command(IDM_FONT), because
 * the dialog is modal and the command returns only once it has ended. Steps carry texts and font
 * handles out through captured locals, which are checked after the command. Results are read from
 * the panes, from the global paneFont and from the settings record, and in one case from a second
 * start of the diary.
 */
#include "dialog_driver.h"
#include "diary_fonts.h"
#include "font_dialog.h"
#include "restartable_diary_fixture.h"
#include "settings.h"

#include "caption_ok.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::wstring kFontCaption = L"フォント選択";

// A null or deleted handle fails the expectation and gives back a zeroed description. It is an
// EXPECT because a fatal assertion can stand only in a function that returns void.
LOGFONTW FontOf(HFONT font)
{
    LOGFONTW description{};
    EXPECT_TRUE(GetObjectW(font, sizeof description, &description));
    return description;
}

HFONT FontOfWindow(HWND window)
{
    return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

// Keeps one text for each entry, in list order, so that an index into the result is also a combo
// box index that Pick can take.
std::vector<std::wstring> ListTexts(HWND list)
{
    std::vector<std::wstring> texts;
    LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[LF_FACESIZE + 8] = L"";
        // The length leaves out the terminating NUL, so only a text shorter than the 40 characters
        // of the buffer (LF_FACESIZE is 32) is fetched. A longer one is kept as an empty text,
        // which leaves the later indices right.
        if (SendMessageW(list, CB_GETLBTEXTLEN, i, 0) < LRESULT(std::size(text)))
            SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        texts.push_back(text);
    }
    return texts;
}

// The first list entry that begins with the text, or -1.
LRESULT FirstBeginningWith(const std::vector<std::wstring> &texts, const std::wstring &start)
{
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].rfind(start, 0) == 0)
            return LRESULT(i);
    }
    return -1;
}

// Selects an entry as a tap in the list would.
void Pick(HWND dialog, int list, LRESULT entry)
{
    HWND box = GetDlgItem(dialog, list);
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the notification follows by hand. It is sent, not
    // posted: the new sample is in place when Pick returns.
    SendMessageW(box, CB_SETCURSEL, entry, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

// The handle belongs to the dialog and dies with the next pick or with the dialog, so its
// description has to be read while it is still the sample.
HFONT SampleFont(HWND dialog)
{
    return FontOfWindow(GetDlgItem(dialog, IDC_FONT_SAMPLE));
}

class FontDialogTest : public RestartableDiaryTest {
protected:
    void ExpectPanesIn(const std::wstring &face, LONG height)
    {
        for (int i = 0; i < kPaneCount; ++i) {
            // All panes share the one paneFont handle; equal descriptions alone would not show
            // that.
            EXPECT_EQ(FontOfWindow(panes[i].textEdit), paneFont) << i;
            LOGFONTW font = FontOf(FontOfWindow(panes[i].textEdit));
            EXPECT_EQ(font.lfFaceName, face) << i;
            EXPECT_EQ(font.lfHeight, height) << i;
        }
    }

    DialogDriver driver{{kFontCaption}};
};

TEST_F(FontDialogTest, OpensOnThePanesFontAndTheSampleFollowsEveryPick)
{
    // Each way out of the dialog leaves the panes and the settings as they were.
    const struct {
        const wchar_t *name;
        UINT message;
        WPARAM wParam;
    } waysOut[] = {
        {L"cancel", WM_COMMAND, IDCANCEL},
        {L"close box", WM_SYSCOMMAND, SC_CLOSE},
    };
    ASSERT_TRUE(OpenDiary());
    const HFONT panesFont = paneFont;
    for (const auto &way : waysOut) {
        SCOPED_TRACE(way.name);
        std::vector<HFONT> samples;
        driver.Then(kFontCaption, [&](HWND dialog) {
            EXPECT_EQ(DialogStaticTexts(dialog), L"書体名(&F) :\nｻｲｽﾞ(&S) : \n表示例 :\nアｱあぁ亜字ABCabc");
            EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
            std::vector<std::wstring> faces = ListTexts(GetDlgItem(dialog, IDC_FONT_FACE));
            LRESULT gothic = FirstBeginningWith(faces, L"ＭＳ ゴシック");
            ASSERT_GE(gothic, 0);
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FONT_FACE, CB_GETCURSEL, 0, 0), gothic);
            EXPECT_EQ(ListTexts(GetDlgItem(dialog, IDC_FONT_SIZE)), (std::vector<std::wstring>{L"大", L"中", L"小"}));
            // The pane height 12 is that of the second entry (18, 12, 9), hence index 1.
            EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_FONT_SIZE, CB_GETCURSEL, 0, 0), 1);
            samples.push_back(SampleFont(dialog));
            // The sample has to be a font of its own: the dialog deletes it, and the panes still
            // draw with theirs.
            EXPECT_NE(samples.back(), panesFont);
            EXPECT_EQ(std::wstring(FontOf(samples.back()).lfFaceName), L"ＭＳ ゴシック");
            EXPECT_EQ(FontOf(samples.back()).lfHeight, 12);

            LRESULT other = FirstBeginningWith(faces, L"IPA");
            ASSERT_GE(other, 0);
            Pick(dialog, IDC_FONT_FACE, other);
            samples.push_back(SampleFont(dialog));
            EXPECT_EQ(FontOf(samples.back()).lfFaceName, faces[other]);
            EXPECT_EQ(FontOf(samples.back()).lfHeight, 12);
            EXPECT_EQ(GetObjectType(samples[0]), 0u);  // the earlier sample is gone

            Pick(dialog, IDC_FONT_SIZE, 2);
            samples.push_back(SampleFont(dialog));
            EXPECT_EQ(FontOf(samples.back()).lfFaceName, faces[other]);
            EXPECT_EQ(FontOf(samples.back()).lfHeight, 9);
            PostMessageW(dialog, way.message, way.wParam, 0);
        });
        Command(IDM_FONT);
        EXPECT_TRUE(driver.Done());
        // A fatal assertion inside the step leaves only the step, so the count shows whether it
        // got through before back() is used.
        ASSERT_EQ(samples.size(), 3u);
        // GetObjectType gives 0 for a deleted handle; WM_DESTROY removes the last sample on either
        // way out.
        EXPECT_EQ(GetObjectType(samples.back()), 0u);
        EXPECT_EQ(paneFont, panesFont);
        ExpectPanesIn(L"ＭＳ ゴシック", 12);
        EXPECT_STREQ(settings.fontFace, L"ＭＳ ゴシック");
        EXPECT_EQ(settings.fontSize, 12);
        EXPECT_EQ(GetFocus(), panes[2].textEdit);
    }
    EXPECT_TRUE(driver.Unexpected().empty());
}

TEST_F(FontDialogTest, OkWithLargeGivesEveryPaneTheFontAndItComesBackAtTheNextStart)
{
    ASSERT_TRUE(OpenDiary());
    std::wstring chosen;
    HFONT sample = nullptr;
    driver.Then(kFontCaption, [&](HWND dialog) {
        std::vector<std::wstring> faces = ListTexts(GetDlgItem(dialog, IDC_FONT_FACE));
        LRESULT other = FirstBeginningWith(faces, L"IPA");
        ASSERT_GE(other, 0);
        chosen = faces[other];
        Pick(dialog, IDC_FONT_FACE, other);
        Pick(dialog, IDC_FONT_SIZE, 0);
        sample = SampleFont(dialog);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_FONT);
    ASSERT_TRUE(driver.Done());
    // The panes do not take over the sample: OnOk creates a new font from its face and height, and
    // the sample goes with the dialog.
    EXPECT_EQ(GetObjectType(sample), 0u);
    ExpectPanesIn(chosen, 18);
    EXPECT_EQ(settings.fontFace, chosen);
    EXPECT_EQ(settings.fontSize, 18);
    EXPECT_EQ(GetFocus(), panes[2].textEdit);

    // The record reaches its file at close, so the face and height seen after the next start have
    // been through the file.
    EndRun();
    ASSERT_TRUE(OpenDiary());
    ExpectPanesIn(chosen, 18);
}

TEST_F(FontDialogTest, FaceThatBeginsOtherFacesSelectsTheFirstEntryBeginningWithIt)
{
    ASSERT_TRUE(OpenDiary());
    HFONT prefixFont = CreateDiaryFont(1, 0, 0, 0, L"IPA");
    // The dialog reads only the first pane's font, so that pane alone gets the bare prefix as its
    // face name.
    SendMessageW(panes[0].textEdit, WM_SETFONT, reinterpret_cast<WPARAM>(prefixFont), FALSE);
    std::vector<std::wstring> faces;
    LRESULT selected = -1;
    driver.Then(kFontCaption, [&](HWND dialog) {
        faces = ListTexts(GetDlgItem(dialog, IDC_FONT_FACE));
        selected = SendDlgItemMessageW(dialog, IDC_FONT_FACE, CB_GETCURSEL, 0, 0);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_FONT);
    // A window does not own its font, so the pane gets paneFont back before the other is deleted.
    SendMessageW(panes[0].textEdit, WM_SETFONT, reinterpret_cast<WPARAM>(paneFont), FALSE);
    DeleteObject(prefixFont);
    LRESULT first = FirstBeginningWith(faces, L"IPA");
    ASSERT_GE(first, 0);
    // With a single match, taking the first could not be told from taking any.
    EXPECT_GE(std::count_if(faces.begin(), faces.end(), [](const std::wstring &f) { return f.rfind(L"IPA", 0) == 0; }), 2);
    EXPECT_EQ(selected, first) << faces[first];
}

TEST_F(FontDialogTest, EachFamilyIsListedOnce)
{
    ASSERT_TRUE(OpenDiary());
    std::vector<std::wstring> faces;
    driver.Then(kFontCaption, [&](HWND dialog) {
        faces = ListTexts(GetDlgItem(dialog, IDC_FONT_FACE));
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_FONT);
    ASSERT_FALSE(faces.empty());
    // Sorting puts equal names side by side, where adjacent_find sees them.
    std::vector<std::wstring> sorted = faces;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
}

int CALLBACK CountFace(const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM count)
{
    ++*reinterpret_cast<int *>(count);
    return 1;
}

// Whether the device has the face with Japanese glyphs.
bool HasJapaneseGlyphs(const std::wstring &face)
{
    // With both a face and a character set given, the enumeration calls back only for fonts that
    // have the two together.
    LOGFONTW wanted{};
    wanted.lfCharSet = SHIFTJIS_CHARSET;
    wcsncpy_s(wanted.lfFaceName, face.c_str(), _TRUNCATE);
    HDC dc = GetDC(nullptr);
    int count = 0;
    EnumFontFamiliesExW(dc, &wanted, CountFace, reinterpret_cast<LPARAM>(&count), 0);
    ReleaseDC(nullptr, dc);
    return count > 0;
}

// The list offers only faces that can show the diary, picked from a list that takes no typing,
// and the face picked is the one selected when the dialog opens again.
TEST_F(FontDialogTest, OffersOnlyJapaneseFacesAcrossAndSelectsTheFaceInUse)
{
    ASSERT_TRUE(OpenDiary());
    std::vector<std::wstring> faces;
    LONG_PTR style = 0;
    driver.Then(kFontCaption, [&](HWND dialog) {
        faces = ListTexts(GetDlgItem(dialog, IDC_FONT_FACE));
        style = GetWindowLongPtrW(GetDlgItem(dialog, IDC_FONT_FACE), GWL_STYLE);
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Command(IDM_FONT);
    ASSERT_TRUE(driver.Done());
    // The box type is a two-bit value: CBS_DROPDOWN is 2 and CBS_DROPDOWNLIST 3, so one bit alone
    // would not tell them apart.
    EXPECT_EQ(style & 3, CBS_DROPDOWNLIST);
    ASSERT_GE(FirstBeginningWith(faces, L"ＭＳ ゴシック"), 0);
    for (const std::wstring &face : faces) {
        EXPECT_NE(face[0], L'@') << "a vertical face";
        EXPECT_TRUE(HasJapaneseGlyphs(face)) << "no Japanese glyphs in the face offered";
    }
    // Shows that the helper can also answer no, without which the loop above would prove little.
    EXPECT_FALSE(HasJapaneseGlyphs(L"Tahoma"));
    EXPECT_EQ(std::find(faces.begin(), faces.end(), L"Tahoma"), faces.end());

    for (const std::wstring &face : faces) {
        SCOPED_TRACE(testing::Message() << face.size() << " characters");
        std::wstring selected;
        driver.Then(kFontCaption, [&](HWND dialog) {
            std::vector<std::wstring> now = ListTexts(GetDlgItem(dialog, IDC_FONT_FACE));
            Pick(dialog, IDC_FONT_FACE, std::find(now.begin(), now.end(), face) - now.begin());
            SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        // The first opening ends with OK, so this step meets the second one and reads what it
        // selected by itself.
        driver.Then(kFontCaption, [&](HWND dialog) {
            selected = WindowText(GetDlgItem(dialog, IDC_FONT_FACE));
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Command(IDM_FONT);
        Command(IDM_FONT);
        ASSERT_TRUE(driver.Done());
        EXPECT_EQ(selected, face);
    }
}

TEST_F(FontDialogTest, AFaceThatIsNotInstalledIsKeptWhenOnlyTheSizeChanges)
{
    ASSERT_TRUE(OpenDiary());
    constexpr wchar_t kMissingFace[] = L"存在しない書体";
    HFONT missingFont = CreateDiaryFont(1, 0, 0, 0, kMissingFace);
    SendMessageW(panes[0].textEdit, WM_SETFONT, reinterpret_cast<WPARAM>(missingFont), FALSE);
    std::wstring shown;
    LRESULT selected = 0;
    driver.Then(kFontCaption, [&](HWND dialog) {
        shown = WindowText(GetDlgItem(dialog, IDC_FONT_FACE));
        selected = SendDlgItemMessageW(dialog, IDC_FONT_FACE, CB_GETCURSEL, 0, 0);
        // The size pick reads the face back from the list, so the name survives only because it
        // was inserted there as entry 0.
        Pick(dialog, IDC_FONT_SIZE, 0);
        EXPECT_EQ(std::wstring(FontOf(SampleFont(dialog)).lfFaceName), kMissingFace);
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_FONT);
    // No pane uses this font any more: OK gave them all paneFont.
    DeleteObject(missingFont);
    ASSERT_TRUE(driver.Done());
    EXPECT_EQ(shown, kMissingFace);
    EXPECT_EQ(selected, 0);
    EXPECT_STREQ(settings.fontFace, kMissingFace);
    EXPECT_EQ(settings.fontSize, 18);
    ExpectPanesIn(kMissingFace, 18);
}

} // namespace
