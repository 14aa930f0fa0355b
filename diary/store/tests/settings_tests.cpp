/*
 * Checks LoadSettings and SaveSettings against a real file in a test folder, comparing the file's
 * bytes and the global settings with records built by hand at fixed offsets. HandMadeRecord gives
 * a full record and WithKeyField swaps its key field; HashWithCount, HashCutAt and NoiseBytes
 * supply valid and damaged contents for it. The tests share the globals settings and
 * settingsLoaded: clearing settingsLoaded before another load imitates a new start of the program,
 * and SaveSettings leaves the file alone until a load has set it. Damaged files are expected to
 * move to a kept name, while short records keep what they hold and take defaults for the rest.
 */
#include "settings.h"
#include "day_file_fixture.h"
#include "key_hash.h"
#include "key_text_search.h"

#include "file_replace.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Little-endian fields written by hand at their byte offsets, independent of the struct.
void PutInt(std::string &record, size_t offset, uint32_t value)
{
    // The lowest byte goes first, whatever the machine's own order: 0x111 is stored as 11 01 00
    // 00.
    for (int i = 0; i < 4; ++i)
        record[offset + i] = static_cast<char>((value >> (8 * i)) & 0xff);
}

void PutText(std::string &record, size_t offset, const std::wstring &text)
{
    // No terminator is written, so the text ends only where the record already holds zeros. Text
    // put over a longer one needs a NUL of its own, or the old tail shows through.
    for (size_t i = 0; i < text.size(); ++i) {
        record[offset + 2 * i] = static_cast<char>(text[i] & 0xff);
        record[offset + 2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
}

// The key field starts at 12 and holds 520 UTF-16 units: 12 + 2 * 520 = 1052.
constexpr size_t kKeyFieldEnd = 1052;

std::string HandMadeRecord()
{
    // Text fields after the key are 260 units, or 520 bytes, wide: 1056 + 520 = 1576, and 2624 +
    // 520 = 3144. The last integer starts at 3152 and ends the record at 3156. Values differ from
    // the defaults, so a test can tell a field that was read from one that was filled in.
    std::string record(3156, '\0');
    // The reserved bytes run from 0xa0 to 0xab, so a load or save that drops or shifts them is
    // noticed.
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
        // Both globals outlive a test. Without this reset, a load in an earlier test would let
        // SaveSettings write that test's values here.
        settingsLoaded = false;
        memset(&settings, 0, sizeof settings);
    }
    void TearDown() override
    {
        settingsLoaded = false;
        DayFileFixture::TearDown();
    }
    std::wstring SettingsFile() const { return folder + L"\\DailiData.Sys"; }
    std::wstring KeptFile(const wchar_t *name = L"DailiData.Sys.bad") const { return folder + L"\\" + name; }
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

    // With the file gone, the bytes compared next can only come from the settings in memory, not
    // from a file that the save left untouched.
    ASSERT_TRUE(DeleteFileW(SettingsFile().c_str()));
    ASSERT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), record);
}

TEST_F(SettingsTest, MissingFileIsCreatedWithTheDefaults)
{
    ASSERT_EQ(LoadSettings(), kStatusOk);
    // Fields not put below are expected to be zero: the reserved bytes, the calendar options at
    // 3148 and the carry-over switch at 3152.
    std::string expected(3156, '\0');
    PutText(expected, 12, kNoKeyMarker);
    PutInt(expected, 1052, 1);
    // The default alarm program lies in the data folder, so the expected path has to be built from
    // the folder of this run.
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

TEST_F(SettingsTest, FullWidthTextFieldIsEndedWithinItsWidth)
{
    std::string record = HandMadeRecord();
    // 260 units fill the field from 2624 up to 3144 and leave no room for a terminator. The load
    // has to give up the last unit for one, so 259 characters remain.
    PutText(record, 2624, std::wstring(260, L'A'));
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), record));
    ASSERT_EQ(LoadSettings(), kStatusOk);
    EXPECT_EQ(wcsnlen(settings.fontFace, 260), 259u);
    EXPECT_EQ(settings.fontSize, 18);  // the next field is untouched
}

// The record with its key field holding exactly this text, zeros after it.
std::string WithKeyField(const std::wstring &field)
{
    std::string record = HandMadeRecord();
    // The marker is wiped first, since PutText does not clear what lies behind a shorter text: the
    // key "k" would otherwise be followed by the marker's other six characters.
    std::fill(record.begin() + 12, record.begin() + kKeyFieldEnd, '\0');
    PutText(record, 12, field);
    return record;
}

// A stored hash of a key with its iteration count replaced.
std::wstring HashWithCount(const std::wstring &count)
{
    wchar_t field[520];
    EXPECT_TRUE(HashKey(L"ひみつ", field, std::size(field)));
    std::wstring hash = field;
    // The count stands between the first two dollar signs. Only that part is exchanged, so a test
    // can step over the limits of the count with the rest of the hash well formed.
    size_t countAt = hash.find(L'$') + 1;
    return hash.substr(0, countAt) + count + hash.substr(hash.find(L'$', countAt));
}

// Bytes that no writer of the record made.
std::string NoiseBytes(size_t count)
{
    std::string bytes(count, '\0');
    // The start value is fixed, so a failure can be repeated, and not zero, since shifts and XORs
    // would keep a zero state at zero. Every call starts the same sequence: 100 bytes are the
    // beginning of 5000.
    uint32_t state = 2463534242u;
    for (char &byte : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The stored hash of a key with a NUL put at this position.
std::wstring HashCutAt(size_t position)
{
    std::wstring hash = HashWithCount(std::to_wstring(kKeyHashIterations));
    // The string keeps its full length, so the rest of the hash still lands in the field behind
    // the NUL. That tail is what tells a cut hash from a short clear key.
    hash[position] = L'\0';
    return hash;
}

TEST_F(SettingsTest, DamagedRecordGivesTheDefaultsAndIsKeptAside)
{
    // There is no file yet, so this load writes the defaults. Their bytes are what each damaged
    // record must be replaced with.
    ASSERT_EQ(LoadSettings(), kStatusOk);
    const std::string defaults = FileContent(SettingsFile());
    const std::string sound = HandMadeRecord();
    // Used for its length alone. HashCutAt makes a new hash, so the positions taken from this one
    // rely on hashes of the same key being equally long.
    const std::wstring hash = HashWithCount(std::to_wstring(kKeyHashIterations));
    // Several cases lie one step outside a limit that other tests accept: 1051 bytes against 1052,
    // 261 clear characters against 260, 9999 iterations against 10000 and 1000001 against 1000000.
    // In the control character case the escape takes in the c, giving the single unit 0x1c; the
    // surrogate literal is split so that its escape ends before the c.
    const struct {
        const char *name;
        std::string stored;
    } cases[] = {
        {"empty file", ""},
        {"100 random bytes", NoiseBytes(100)},
        {"a record's worth of random bytes", NoiseBytes(sizeof(DiarySettings))},
        {"one byte more", sound + '\0'},
        {"ends one byte before the key field's end", sound.substr(0, kKeyFieldEnd - 1)},
        {"ends inside the key field", sound.substr(0, 600)},
        {"NUL in the middle of a hash", WithKeyField(HashCutAt(hash.size() / 2))},
        {"NUL at the start of a hash", WithKeyField(HashCutAt(0))},
        {"NUL just before a hash's last digit", WithKeyField(HashCutAt(hash.size() - 1))},
        {"key of 261 characters", WithKeyField(std::wstring(261, L'k'))},
        {"key field without a terminator", WithKeyField(std::wstring(520, L'鍵'))},
        {"key with a control character", WithKeyField(L"ab\x01c")},
        {"key with half a surrogate pair", WithKeyField(L"ab\xd842" L"c")},
        {"hash of too few iterations", WithKeyField(HashWithCount(L"9999"))},
        {"hash of too many iterations", WithKeyField(HashWithCount(L"1000001"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Frees the first kept name, which the previous case has taken; otherwise this record
        // would go to a numbered name.
        DeleteFileW(KeptFile().c_str());
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), c.stored));
        settingsLoaded = false;
        SettingsReset reset;
        ASSERT_EQ(LoadSettings(&reset), kStatusOk);
        EXPECT_EQ(reset.damage, SettingsDamage::keptAside);
        EXPECT_STREQ(reset.keptName, L"DailiData.Sys.bad");
        EXPECT_TRUE(settingsLoaded);
        EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
        EXPECT_EQ(FileContent(SettingsFile()), defaults);
        EXPECT_EQ(FileContent(KeptFile()), c.stored);
    }
}

TEST_F(SettingsTest, EachDamagedRecordIsKeptUnderANameOfItsOwn)
{
    const std::string first = NoiseBytes(100);
    const std::string second = WithKeyField(HashCutAt(40));
    const std::string third = NoiseBytes(5000);
    // A name in use is skipped even when the numbers before it are free: the third record goes to
    // bad4, and the user's bad3 stays.
    ASSERT_TRUE(WriteFileBytes(KeptFile(L"DailiData.Sys.bad3"), "kept by the user"));
    const struct {
        const std::string &stored;
        const wchar_t *keptName;
    } turns[] = {
        {first, L"DailiData.Sys.bad"},
        {second, L"DailiData.Sys.bad2"},
        {third, L"DailiData.Sys.bad4"},
    };
    for (const auto &turn : turns) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(turn.keptName)));
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), turn.stored));
        settingsLoaded = false;
        SettingsReset reset;
        ASSERT_EQ(LoadSettings(&reset), kStatusOk);
        EXPECT_EQ(reset.damage, SettingsDamage::keptAside);
        EXPECT_STREQ(reset.keptName, turn.keptName);
    }
    // Read after the last turn, so a later record that replaced an earlier one would show here.
    EXPECT_EQ(FileContent(KeptFile(L"DailiData.Sys.bad")), first);
    EXPECT_EQ(FileContent(KeptFile(L"DailiData.Sys.bad2")), second);
    EXPECT_EQ(FileContent(KeptFile(L"DailiData.Sys.bad3")), "kept by the user");
    EXPECT_EQ(FileContent(KeptFile(L"DailiData.Sys.bad4")), third);
}

TEST_F(SettingsTest, ShortRecordKeepsItsKeyAndWholeFieldsAndTakesTheDefaultsForTheRest)
{
    std::string sound = HandMadeRecord();
    wchar_t hash[520] = {};
    ASSERT_TRUE(HashKey(L"ひみつ", hash, std::size(hash)));
    PutText(sound, 12, hash);
    // At 3155 bytes the carry-over switch, which starts at 3152, has three of its four bytes and
    // takes its default 0 instead of the stored 1. At 2104 the record stops before the browser,
    // and at 1052 right after the key, so even the bulk entry kind falls back from 3 to 1.
    const struct {
        size_t length;
        size_t whole;  // bytes of whole fields
        int32_t carryOver;
        int32_t fontSize;
        const wchar_t *browser;
        int32_t bulkEntryKind;
    } cases[] = {
        {3155, 3152, 0, 18, L"iexplore.exe", 3},  // a field cut short counts as missing
        {3152, 3152, 0, 18, L"iexplore.exe", 3},
        {2104, 2104, 0, 12, L"webview.exe", 3},   // an older record's length
        {kKeyFieldEnd, kKeyFieldEnd, 0, 12, L"webview.exe", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.length);
        const std::string stored = sound.substr(0, c.length);
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), stored));
        settingsLoaded = false;
        SettingsReset reset;
        ASSERT_EQ(LoadSettings(&reset), kStatusOk);
        EXPECT_EQ(reset.damage, SettingsDamage::none);
        EXPECT_TRUE(settingsLoaded);
        EXPECT_TRUE(KeyMatches(settings.lockKey, L"ひみつ"));
        EXPECT_EQ(static_cast<uint8_t>(settings.reserved[11]), 0xab);
        EXPECT_EQ(settings.bulkEntryKind, c.bulkEntryKind);
        EXPECT_EQ(settings.fontSize, c.fontSize);
        EXPECT_STREQ(settings.browserProgram, c.browser);
        EXPECT_EQ(settings.carryOver, c.carryOver);
        // Filling in defaults happens in memory only; the short file is neither rewritten nor kept
        // aside by the load.
        EXPECT_EQ(FileContent(SettingsFile()), stored);
        EXPECT_EQ(FileContent(KeptFile()), "<none>");

        // Written back whole: what was read, and the defaults after it.
        ASSERT_EQ(SaveSettings(), kStatusOk);
        const std::string saved = FileContent(SettingsFile());
        ASSERT_EQ(saved.size(), sizeof(DiarySettings));
        // Only whole fields are compared: of the 3155 bytes, the last three belong to the cut
        // switch and are replaced by its default.
        EXPECT_EQ(saved.substr(0, c.whole), stored.substr(0, c.whole));
    }
}

TEST_F(SettingsTest, KeyFieldsTheDiaryWroteAreTaken)
{
    // The marker may be followed by the rest of an older key, unlike a cut hash, whose tail counts
    // as damage. An empty field loads as the marker, so it does not lock.
    const struct {
        const char *name;
        std::wstring field;
        bool locked;
    } cases[] = {
        {"marker", kNoKeyMarker, false},
        {"marker over an older, longer key", std::wstring(kNoKeyMarker) + L'\0' + L"ret12", false},
        {"empty field", L"", false},
        {"fewest iterations", HashWithCount(L"10000"), true},
        {"most iterations", HashWithCount(L"1000000"), true},
        {"clear key of one character", L"k", true},
        {"clear key of 260 characters", std::wstring(260, L'鍵'), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string stored = WithKeyField(c.field);
        ASSERT_TRUE(WriteFileBytes(SettingsFile(), stored));
        settingsLoaded = false;
        SettingsReset reset;
        // Set to the wrong answer beforehand, so the load has to write none itself.
        reset.damage = SettingsDamage::keptAside;
        ASSERT_EQ(LoadSettings(&reset), kStatusOk);
        EXPECT_EQ(reset.damage, SettingsDamage::none);
        EXPECT_EQ(wcscmp(settings.lockKey, kNoKeyMarker) != 0, c.locked);
        EXPECT_EQ(settings.fontSize, 18);
        EXPECT_EQ(FileContent(SettingsFile()), stored);
        EXPECT_EQ(FileContent(KeptFile()), "<none>");
    }
}

TEST_F(SettingsTest, DamagedRecordThatCannotBeMovedStaysAndIsNeverWrittenOver)
{
    const std::string stored = NoiseBytes(100);
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), stored));
    // Every name a damaged record may be kept under is taken.
    std::vector<std::wstring> taken = {KeptFile()};
    // Numbering starts at 2 because the first kept name has none. Directories under these names
    // cannot be replaced by the moved file, which leaves the record nowhere to go.
    for (int number = 2; number <= kMostKeptRecords; ++number)
        taken.push_back(KeptFile() + std::to_wstring(number));
    for (const std::wstring &name : taken)
        ASSERT_TRUE(CreateDirectoryW(name.c_str(), nullptr));
    SettingsReset reset;
    EXPECT_EQ(LoadSettings(&reset), kStatusOk);
    EXPECT_EQ(reset.damage, SettingsDamage::leftInPlace);
    EXPECT_STREQ(settings.lockKey, kNoKeyMarker);
    EXPECT_EQ(settings.fontSize, 12);
    // The load reports kStatusOk and gives defaults, but leaves this false. The save below
    // therefore succeeds without writing, and the noise stays in place.
    EXPECT_FALSE(settingsLoaded);
    EXPECT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), stored);
    for (const std::wstring &name : taken)
        EXPECT_TRUE(RemoveDirectoryW(name.c_str()));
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
        // A file that cannot be opened is an error, not damage: the caller gets the status, and
        // the record is not moved.
        EXPECT_EQ(LoadSettings(), kStatusOpenFailed);
        EXPECT_FALSE(settingsLoaded);
    }
    // The file is free again, but the failed load still counts as no load, so nothing is written
    // over the record.
    EXPECT_EQ(SaveSettings(), kStatusOk);
    EXPECT_EQ(FileContent(SettingsFile()), record);
}

TEST_F(SettingsTest, FailedWriteIsReportedAndLeavesTheRecordAsItWas)
{
    ASSERT_EQ(LoadSettings(), kStatusOk);
    std::string stored = FileContent(SettingsFile());
    // Differs from the default 12, so a write that got through would change the file.
    settings.fontSize = 18;
    // Below the record's 3156 bytes, so the write breaks off partway. The limit outlasts this call
    // and has to be lifted again before other writes.
    SetReplaceWriteLimit(1000);
    EXPECT_EQ(SaveSettings(), kStatusWriteFailed);
    SetReplaceWriteLimit(SIZE_MAX);
    EXPECT_EQ(FileContent(SettingsFile()), stored);
    FileHeldElsewhere held(SettingsFile());
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(SaveSettings(), kStatusWriteFailed);
}

// Everything after the key field, which a rewrite of the key leaves as it was.
constexpr size_t kAfterKeyField = kKeyFieldEnd;

TEST_F(SettingsTest, ClearKeyOfAnOlderVersionOpensWithThatKeyAndIsWrittenHashed)
{
    std::string older = HandMadeRecord();
    // The NUL is needed: this key has six characters and would leave the seventh character of the
    // marker behind it.
    PutText(older, 12, std::wstring(L"ひみつKey") + L'\0');
    ASSERT_TRUE(WriteFileBytes(SettingsFile(), older));
    ASSERT_EQ(LoadSettings(), kStatusOk);
    // The clear key is already hashed in memory by the load, before any save.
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
    // Hashing the stored hash again, or the key anew, would give other bytes.
    EXPECT_EQ(FileContent(SettingsFile()), saved);
}

TEST_F(SettingsTest, TwoRecordsWithTheSameKeyDiffer)
{
    const std::string older = WithKeyField(L"ひみつ");
    std::string saved[2];
    for (std::string &record : saved) {
        // The clear key is put back for each turn. The second turn would otherwise load the first
        // one's hash and save it unchanged, and the two records would be equal.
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
