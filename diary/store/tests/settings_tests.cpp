#include "settings.h"
#include "day_file_fixture.h"
#include "key_hash.h"
#include "key_text_search.h"

#include "file_replace.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Little-endian fields written by hand at their byte offsets, independent of the struct.
void PutInt(std::string &record, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void PutText(std::string &record, size_t offset, const std::wstring &text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        record[offset + 2 * i] = static_cast<char>(text[i] & 0xff);
        record[offset + 2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
}

std::string HandMadeRecord()
{
    std::string record(3156, '\0');
    for (int i = 0; i < 12; ++i)
        record[i] = static_cast<char>(0xa0 + i);
    PutText(record, 12, kNoKeyMarker);
    PutInt(record, 1052, 3);
    PutText(record, 1056, L"\\Windows\\Alarm.exe");
    PutText(record, 1576, L"休憩の時間");
    PutInt(record, 2096, 45);
    PutInt(record, 2100, 0x111);
    PutText(record, 2104, L"iexplore.exe");
    PutText(record, 2624, L"ＭＳ Ｐゴシック");
    PutInt(record, 3144, 18);
    PutInt(record, 3148, 1);
    PutInt(record, 3152, 1);
    return record;
}

class SettingsTest : public DayFileFixture {
protected:
    SettingsTest() : DayFileFixture(L"C:\\tests\\diaryfiles-settings") {}
    void SetUp() override
    {
        DayFileFixture::SetUp();
        settingsLoaded = false;
        memset(&settings, 0, sizeof settings);
    }
    void TearDown() override
    {
        settingsLoaded = false;
        DayFileFixture::TearDown();
    }
    std::wstring SettingsFile() const { return folder + L"\\DailiData.Sys"; }
};

TEST_F(SettingsTest, RecordLoadsFromItsByteLayoutAndSavesItBack)
{
    const std::string record = HandMadeRecord();
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), record));
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_TRUE(settingsLoaded);
    EXPECT_EQ(static_cast<uint8_t>(settings.reserved[11]), 0xab);
    EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
    EXPECT_EQ(settings.bulkEntryKind, 3);
    EXPECT_STREQ(settings.alarmProgram, L"\\Windows\\Alarm.exe");
    EXPECT_STREQ(settings.intervalAlarmMessage, L"休憩の時間");
    EXPECT_EQ(settings.intervalAlarmPeriod, 45);
    EXPECT_EQ(settings.intervalAlarmActions, 0x111);
    EXPECT_STREQ(settings.browserProgram, L"iexplore.exe");
    EXPECT_STREQ(settings.fontFace, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(settings.fontSize, 18);
    EXPECT_EQ(settings.calendarOptions, 1);
    EXPECT_EQ(settings.carryOver, 1);

    ASSERT_TRUE(DeleteFileW(SettingsFile().c_str()));
    ASSERT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), record);
}

TEST_F(SettingsTest, MissingFileIsCreatedWithTheDefaults)
{
    ASSERT_EQ(LoadSettings(), kStatusOk);
    std::string expected(3156, '\0');
    PutText(expected, 12, kNoKeyMarker);
    PutInt(expected, 1052, 1);
    PutText(expected, 1056, folder + L"\\Alarm.exe");
    PutText(expected, 1576, L"時間がたちましたよ～");
    PutInt(expected, 2096, 15);
    PutInt(expected, 2100, 0x100);
    PutText(expected, 2104, L"webview.exe");
    PutText(expected, 2624, L"ＭＳ ゴシック");
    PutInt(expected, 3144, 12);
    EXPECT_EQ(FileContent(SettingsFile()), expected);
    EXPECT_EQ(std::wstring(kNoKeyMarker).size(), 7u);
}

TEST_F(SettingsTest, ShorterFileLeavesTheRestZero)
{
    std::string older = HandMadeRecord().substr(0, 2104);
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), older));
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_EQ(settings.intervalAlarmActions, 0x111);
    EXPECT_STREQ(settings.browserProgram, L"");
    EXPECT_STREQ(settings.fontFace, L"");
    EXPECT_EQ(settings.fontSize, 0);
    EXPECT_EQ(settings.carryOver, 0);
}

TEST_F(SettingsTest, FullWidthTextFieldIsEndedWithinItsWidth)
{
    std::string record = HandMadeRecord();
    PutText(record, 12, std::wstring(520, L'鍵'));
    PutText(record, 2624, std::wstring(260, L'A'));
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), record));
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_TRUE(KeyMatches(settings.lockKey, std::wstring(519, L'鍵').c_str()));
    EXPECT_EQ(wcsnlen(settings.fontFace, 260), 259u);
    EXPECT_EQ(settings.fontSize, 18);  // the next field is untouched
}

TEST_F(SettingsTest, RecordNotReadThisRunIsNeverWritten)
{
    const std::string record = HandMadeRecord();
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), record));
    EXPECT_EQ(SaveSettings(), kStatusOk);  // start-up stopped before the record was read
    EXPECT_EQ(FileContent(SettingsFile()), record);
    {
        FileHeldElsewhere held(SettingsFile());
        ASSERT_TRUE(held.Held());
        EXPECT_EQ(LoadSettings(), kStatusOpenFailed);
        EXPECT_FALSE(settingsLoaded);
    }
    EXPECT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), record);
}

TEST_F(SettingsTest, FailedWriteIsReportedAndLeavesTheRecordAsItWas)
{
    ASSERT_EQ(LoadSettings(), kStatusOk);
    std::string stored = FileContent(SettingsFile());
    settings.fontSize = 18;
    SetReplaceWriteLimit(1000);
    EXPECT_EQ(SaveSettings(), kStatusWriteFailed);
    SetReplaceWriteLimit(SIZE_MAX);
    EXPECT_EQ(FileContent(SettingsFile()), stored);
    FileHeldElsewhere held(SettingsFile());
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(SaveSettings(), kStatusWriteFailed);
}

// Everything after the key field, which a rewrite of the key leaves as it was.
constexpr size_t kAfterKeyField = 1052;

TEST_F(SettingsTest, ClearKeyOfAnOlderVersionOpensWithThatKeyAndIsWrittenHashed)
{
    std::string older = HandMadeRecord();
    PutText(older, 12, std::wstring(L"ひみつKey") + L'\0');
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), older));
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_TRUE(IsKeyHash(settings.lockKey));
    EXPECT_TRUE(KeyMatches(settings.lockKey, L"ひみつKey"));
    EXPECT_FALSE(KeyMatches(settings.lockKey, L"ひみつkey"));
    EXPECT_FALSE(BytesHoldText(std::string(reinterpret_cast<const char *>(&settings), sizeof settings), L"ひみつ"));
    // Loading alone leaves the file as it was; the next write replaces the key field only.
    EXPECT_EQ(FileContent(SettingsFile()), older);

    ASSERT_EQ(SaveSettings(), kStatusOk);
    std::string saved = FileContent(SettingsFile());
    ASSERT_EQ(saved.size(), sizeof(DiarySettings));
    EXPECT_FALSE(BytesHoldText(saved, L"ひみつ"));
    EXPECT_FALSE(BytesHoldText(saved, L"Key"));
    EXPECT_EQ(saved.substr(kAfterKeyField), older.substr(kAfterKeyField));

    // The hashed record opens with the same key and is written back unchanged.
    settingsLoaded = false;
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_TRUE(KeyMatches(settings.lockKey, L"ひみつKey"));
    ASSERT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), saved);
}

TEST_F(SettingsTest, TwoRecordsWithTheSameKeyDiffer)
{
    std::string older = HandMadeRecord();
    PutText(older, 12, std::wstring(L"ひみつ") + L'\0');
    std::string saved[2];
    for (std::string &record : saved) {
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), older));
        settingsLoaded = false;
        ASSERT_EQ(LoadSettings(), kStatusOk);
        ASSERT_EQ(SaveSettings(), kStatusOk);
        record = FileContent(SettingsFile());
    }
    EXPECT_NE(saved[0].substr(0, kAfterKeyField), saved[1].substr(0, kAfterKeyField));
    EXPECT_EQ(saved[0].substr(kAfterKeyField), saved[1].substr(kAfterKeyField));
}

} // namespace
