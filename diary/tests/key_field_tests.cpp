/*
 * Writes a settings file whose key field holds readable text, loads and saves it, and checks that
 * the key is then hashed in memory and on disk while the rest of the record keeps its bytes. The
 * tests share the globals settings and settingsLoaded, so the flag is cleared before a load that
 * has to read the file again.
 */
#include "day_file_fixture.h"
#include "key_hash.h"
#include "key_text_search.h"
#include "settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class KeyFieldTest : public DayFileFixture {
protected:
    KeyFieldTest() : DayFileFixture(L"C:\\tests\\diaryfiles-keyfield") {}
    void SetUp() override
    {
        DayFileFixture::SetUp();
        settingsLoaded = false;
    }
    void TearDown() override
    {
        settingsLoaded = false;
        DayFileFixture::TearDown();
    }
    std::wstring SettingsFile() const { return folder + L"\\DailiData.Sys"; }

    // A record as an older version wrote it: the key in clear.
    static std::string OlderRecord(const wchar_t *key)
    {
        DiarySettings record{};
        wcscpy_s(record.lockKey, key);
        record.bulkEntryKind = 2;
        wcscpy_s(record.fontFace, L"ＭＳ Ｐゴシック");
        record.fontSize = 18;
        record.carryOver = 1;
        // The length is passed because the record holds zero bytes, at which a plain C string
        // would end.
        return std::string(reinterpret_cast<const char *>(&record), sizeof record);
    }
};

// Splits a record in two: the key field lies before this offset, and the bytes from here on must
// come through a save unchanged.
constexpr size_t kKeyFieldEnd = offsetof(DiarySettings, bulkEntryKind);

TEST_F(KeyFieldTest, ClearKeyOfAnOlderVersionOpensWithThatKeyAndIsWrittenHashed)
{
    const std::string older = OlderRecord(L"ひみつKey");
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
    EXPECT_EQ(saved.substr(kKeyFieldEnd), older.substr(kKeyFieldEnd));

    // The hashed record opens with the same key and is written back unchanged.
    settingsLoaded = false;
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_TRUE(KeyMatches(settings.lockKey, L"ひみつKey"));
    ASSERT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), saved);
}

TEST_F(KeyFieldTest, TwoRecordsWithTheSameKeyDiffer)
{
    std::string saved[2];
    // The clear key is written anew in each round, since the save before has replaced it by a
    // hash. Saving one hashed record twice would give equal bytes and show nothing about two
    // hashes of the same key.
    for (std::string &record : saved) {
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), OlderRecord(L"ひみつ")));
        settingsLoaded = false;
        ASSERT_EQ(LoadSettings(), kStatusOk);
        ASSERT_EQ(SaveSettings(), kStatusOk);
        record = FileContent(SettingsFile());
    }
    EXPECT_NE(saved[0].substr(0, kKeyFieldEnd), saved[1].substr(0, kKeyFieldEnd));
    EXPECT_EQ(saved[0].substr(kKeyFieldEnd), saved[1].substr(kKeyFieldEnd));
}

} // namespace
