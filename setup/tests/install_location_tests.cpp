/*
 * Checks both directions of the folder text: cutting the recorded folder out of the file's bytes,
 * and turning typed text into bytes or a refusal. The expected bytes are Shift-JIS, so the
 * conversion tests need 932 as the ANSI code page. Two helpers split FolderText's outcome into the
 * converted text and the refusal.
 */
#include "install_location.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordedFolderTest, EndsAtTheFirstControlByte)
{
    struct Case {
        const char *name;
        // A std::string can hold a NUL. The case with an older tail passes its length, 14, because
        // a plain literal would end at the NUL.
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

// Empty when the folder was refused, so an unexpected refusal shows up as a mismatch.
std::optional<std::string> Converted(std::wstring_view typed)
{
    std::string text = "unchanged";
    if (FolderText(typed, &text))
        return std::nullopt;
    return text;
}

std::optional<FolderRefusal> Refusal(std::wstring_view typed)
{
    std::string text = "unchanged";
    std::optional<FolderRefusal> refusal = FolderText(typed, &text);
    // A refusal must leave the caller's text as it was.
    EXPECT_TRUE(!refusal || text == "unchanged");
    return refusal;
}

TEST(FolderTextTest, ConvertsToShiftJisUpTo259Bytes)
{
    EXPECT_EQ(Converted(L"\\日誌"), std::optional<std::string>("\\\x93\xfa\x8e\x8f"));
    // A wave dash typed on another system is the code page's own.
    EXPECT_EQ(Converted(L"\\a\u301Cb"), std::optional<std::string>("\\a\x81\x60" "b"));
    // The backslash and 258 letters make 259 bytes, the most that fits; one letter more is
    // refused.
    EXPECT_EQ(Converted(L"\\" + std::wstring(258, L'a')),
              std::optional<std::string>("\\" + std::string(258, 'a')));
    EXPECT_EQ(Refusal(L"\\" + std::wstring(259, L'a')), FolderRefusal::TooLong);
    // Full-width characters take two bytes each: 129 fit, 130 do not.
    EXPECT_EQ(Converted(L"\\" + std::wstring(129, L'日'))->size(), 259u);
    // One byte for the backslash and 130 * 2 for the characters make 261; with 129 characters it
    // is exactly 259.
    EXPECT_EQ(Refusal(L"\\" + std::wstring(130, L'日')), FolderRefusal::TooLong);
}

TEST(FolderTextTest, RefusesWhatWouldRecordAnotherFolderOrBreakTheLinks)
{
    // A colon is refused anywhere in the text, not only after a drive letter, and so are a doubled
    // backslash at the start and a forward slash in its place. The last case is half of a
    // surrogate pair, which is no character by itself.
    struct Case {
        const wchar_t *typed;
        FolderRefusal refusal;
    } cases[] = {
        {L"", FolderRefusal::Empty},
        {L"\\Voredod\"", FolderRefusal::ReservedCharacter},
        {L"\\a=b\\Voredod", FolderRefusal::ReservedCharacter},
        // The device's own folders only: no drive, no relative or network path.
        {L"C:\\Voredod", FolderRefusal::NotDevicePath},
        {L"Voredod", FolderRefusal::NotDevicePath},
        {L"Voredod\\DailyData", FolderRefusal::NotDevicePath},
        {L"\\\\server\\share", FolderRefusal::NotDevicePath},
        {L"\\Voredod\\a:b", FolderRefusal::NotDevicePath},
        {L"/Voredod", FolderRefusal::NotDevicePath},
        // Best-fit would record \Cafe\Angstrom, another folder than the one typed.
        {L"\\Café\\Ångström", FolderRefusal::NotInCodePage},
        {L"\\Voredod\\한글", FolderRefusal::NotInCodePage},
        {L"\\\xD800x", FolderRefusal::NotInCodePage},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Refusal(c.typed), c.refusal) << testing::PrintToString(std::wstring(c.typed));
}

TEST(FolderTextTest, RoundTripsThroughWideFolder)
{
    // Mixes half-width katakana of one byte each with kanji of two, so both byte lengths make the
    // round trip.
    EXPECT_EQ(WideFolder(*Converted(L"\\My Documents\\ﾍﾞﾓ日誌")), L"\\My Documents\\ﾍﾞﾓ日誌");
    EXPECT_EQ(WideFolder(""), L"");
}

}  // namespace
