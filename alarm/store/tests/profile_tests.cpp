/*
 * These tests run the section reads and writes against the current user's registry and check both
 * the records read back and the raw values underneath. Each test starts from a deleted profile
 * key, lays down sections by hand or through the save functions, and then reads them. A family of
 * sections, "0", "1", ... for the list and "ADD_0", "ADD_1", ... for the added alarms, is read
 * upwards until the first free one. All the tests share that one registry key, so two runs at once
 * under the same user would disturb each other.
 */
#include "local_times.h"
#include "profile_testing.h"
#include "registry_profile.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class AlarmProfile : public testing::Test {
protected:
    // Deleting before the test as well as after it covers a run that was aborted and left its
    // sections behind.
    AlarmProfile() { ResetAlarmProfile(); }
    ~AlarmProfile() override { ResetAlarmProfile(); }

    TestProfileApp app;
};

// The program is left at the record's default, which the write-back test below finds stored as an
// empty EXECAPNAME.
AlarmRecord Daily(int hour, const wchar_t *message)
{
    AlarmRecord record;
    record.handle = kListHandle;
    record.timeType = TT_DAILY;
    record.hour = static_cast<uint16_t>(hour);
    record.dialog = 1;
    record.message = message;
    return record;
}

TEST_F(AlarmProfile, EmptyProfileHasEmptyFamilies)
{
    EXPECT_TRUE(ReadListSections(app, kNotSetText).empty());
    EXPECT_TRUE(ReadAddedSections(app, kNotSetText).empty());
    EXPECT_EQ(FirstFreeAddedSection(app), L"ADD_0");
    EXPECT_EQ(ReadRepeatRequest(app), std::nullopt);
    // The return value tells whether a next start is stored at all, apart from what it is; the
    // round trip below shows a stored "none" that returns true.
    std::optional<time_t> next;
    EXPECT_FALSE(ReadNextStart(app, &next));
}

TEST_F(AlarmProfile, FamilyEndsAtTheFirstFreeSection)
{
    // Section "2" is missing, so the list ends after two records and "3" is not reached.
    WriteSection(L"0", {.hour = 7});
    WriteSection(L"1", {.hour = 8});
    WriteSection(L"3", {.hour = 9});
    WriteSection(L"ADD_0", {.handle = 2});
    // A section with handle 0 counts as free although it exists: it ends the family before ADD_2,
    // and it is the one offered for the next added alarm.
    WriteSection(L"ADD_1", {.handle = 0});
    WriteSection(L"ADD_2", {.handle = 2});
    EXPECT_EQ(ReadListSections(app, kNotSetText).size(), 2u);
    EXPECT_EQ(ReadAddedSections(app, kNotSetText).size(), 1u);
    EXPECT_EQ(FirstFreeAddedSection(app), L"ADD_1");
}

// Fault: a handle stored as text ended the family and hid every alarm after it.
TEST_F(AlarmProfile, SectionThatDoesNotReadIsKeptAndTheFamilyGoesOn)
{
    WriteSection(L"0", {.timeType = TT_DAILY, .hour = 7});
    WriteSection(L"1", {.timeType = TT_DAILY, .hour = 8});
    // This replaces the number with a text of the same name, so section "1" is taken but does not
    // read as an alarm.
    WriteProfileText(L"1", L"HANDLE", L"1");
    // 30 February: each number is in its own range, and only the date as a whole does not exist.
    WriteSection(L"2", {.year = 2029, .month = 2, .day = 30, .hour = 9});
    WriteSection(L"3", {.timeType = TT_DAILY, .hour = 10});
    std::vector<AlarmRecord> records = ReadListSections(app, kNotSetText);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_TRUE(records[0].Readable());
    EXPECT_FALSE(records[1].Readable());
    EXPECT_FALSE(records[2].Readable());
    EXPECT_EQ(records[3].hour, 10);
    EXPECT_EQ(FirstFreeAddedSection(app), L"ADD_0");

    // Written back one place earlier, the record keeps its entries as they were.
    std::vector<AlarmRecord> fewer = {records[1], records[2], records[3]};
    // With the first record gone, the others move down one place: the text HANDLE goes from "1" to
    // "0", and the day 30 from "2" to "1".
    SaveListSections(app, fewer, records);
    EXPECT_EQ(ProfileText(L"0", L"HANDLE"), L"1");
    EXPECT_EQ(ProfileDword(L"1", L"DAY"), 30u);
    EXPECT_EQ(ReadListSections(app, kNotSetText), fewer);
}

TEST_F(AlarmProfile, OnlySectionsThatChangeAreWritten)
{
    std::vector<AlarmRecord> two = {Daily(1, L"a"), Daily(2, L"b")};
    SaveListSections(app, two, {});
    // Changed behind the list's back: a section the list does not change is not written.
    WriteProfileDword(L"0", L"MINUTE", 30);
    // The save compares the new list with the previous list it is given, not with the registry, so
    // the 30 written to section "0" survives and only "1" is written.
    std::vector<AlarmRecord> changed = two;
    changed[1].message = L"c";
    SaveListSections(app, changed, two);
    EXPECT_EQ(ProfileDword(L"0", L"MINUTE"), 30u);
    EXPECT_EQ(ProfileText(L"1", L"DIALOGMESSAGE"), L"c");
}

// A longer list does not run on into a section an earlier gap left behind.
TEST_F(AlarmProfile, LongerListEndsAfterItsLastRecord)
{
    // Only "0" is read, because "1" is a gap. Saving two records fills "1" and makes the old "2"
    // its neighbour, so the save has to free "2", or the next read would return three records.
    WriteSection(L"0", {.timeType = TT_DAILY, .hour = 7});
    WriteSection(L"2", {.timeType = TT_DAILY, .hour = 9});
    std::vector<AlarmRecord> stored = ReadListSections(app, kNotSetText);
    ASSERT_EQ(stored.size(), 1u);
    std::vector<AlarmRecord> two = {stored[0], Daily(8, L"m")};
    SaveListSections(app, two, stored);
    EXPECT_EQ(ReadListSections(app, kNotSetText), two);
}

TEST_F(AlarmProfile, ReadRecordTakesEveryEntryAndTheDefaultTexts)
{
    // No program is given, so EXECAPNAME is missing and the reader fills in the default of the
    // text set passed to it: "NOT SET" from one, an empty text from the other.
    WriteSection(L"ADD_0", {.handle = 2, .timeType = 3, .year = 2002, .month = 4, .day = 3,
                            .hour = 10, .minute = 5, .afterMinutes = 15, .sound = 2, .light = 1,
                            .dialog = 1, .execute = 0, .message = L"時間がたちましたよ～"});
    AlarmRecord record = ReadRecord(app, L"ADD_0", kNotSetText);
    EXPECT_EQ(record.handle, 2);
    EXPECT_EQ(record.timeType, TT_AFTER);
    EXPECT_EQ(record.year, 2002);
    EXPECT_EQ(record.afterMinutes, 15);
    EXPECT_EQ(record.sound, 2);
    EXPECT_EQ(record.message, L"時間がたちましたよ～");
    EXPECT_EQ(record.program, L"NOT SET");
    EXPECT_EQ(ReadRecord(app, L"ADD_0", kEmptyText).program, L"");
}

TEST_F(AlarmProfile, WriteBackOfFewerRecordsFreesTheRest)
{
    std::vector<AlarmRecord> five;
    for (int i = 0; i < 5; ++i)
        five.push_back(Daily(i, L"m"));
    SaveListSections(app, five, {});
    std::vector<AlarmRecord> three(five.begin(), five.begin() + 3);
    // Changing one of the records that stay makes a single save both rewrite section "0" and free
    // the sections past the new end.
    three[0].message = L"changed";
    SaveListSections(app, three, five);

    EXPECT_EQ(ReadListSections(app, kNotSetText), three);
    // A freed section keeps its key with HANDLE 0 as its one value, so nothing of the old alarm is
    // left to be read.
    for (const wchar_t *section : {L"3", L"4"}) {
        EXPECT_EQ(ProfileEntries(section), std::vector<std::wstring>{L"HANDLE"});
        EXPECT_EQ(ProfileDword(section, L"HANDLE"), 0u);
    }
    // A repeating alarm is stored with its date fields 0 and both texts.
    EXPECT_EQ(ProfileDword(L"0", L"YEAR"), 0u);
    EXPECT_EQ(ProfileDword(L"0", L"TIMETYPE"), 4u);
    EXPECT_EQ(ProfileText(L"0", L"EXECAPNAME"), L"");
    // Twelve numbers and two texts.
    EXPECT_EQ(ProfileEntries(L"0").size(), 14u);
}

TEST_F(AlarmProfile, ClearingAddedSectionsKeepsOnlyHandle)
{
    WriteSection(L"ADD_0", {.handle = 2, .dialog = 1, .message = L"x"});
    WriteSection(L"ADD_1", {.handle = 2});
    // The count covers ADD_0 and ADD_1, the two sections written above.
    ClearAddedSections(app, 2);
    for (const wchar_t *section : {L"ADD_0", L"ADD_1"})
        EXPECT_EQ(ProfileEntries(section), std::vector<std::wstring>{L"HANDLE"});
    EXPECT_EQ(FirstFreeAddedSection(app), L"ADD_0");
}

TEST_F(AlarmProfile, RepeatRequestRoundTrip)
{
    ClockAt clock(2002, 4, 3, 10, 0);
    time_t time = LocalTimeValue(2002, 4, 3, 12, 30);
    WriteRepeatRequest(app, time);
    EXPECT_EQ(ReadRepeatRequest(app), time);
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"HOUR"), 12u);
    // Month 13 must give no request at all; a plain mktime would turn it into January of the next
    // year.
    WriteProfileDword(L"RepeatRequest", L"MONTH", 13);
    EXPECT_EQ(ReadRepeatRequest(app), std::nullopt);
    WriteNextStart(app, std::nullopt);
    // Set to a moment beforehand, so the check shows that reading a stored "none" clears the
    // caller's value.
    std::optional<time_t> next = time;
    EXPECT_TRUE(ReadNextStart(app, &next));
    EXPECT_EQ(next, std::nullopt);
    WriteNextStart(app, time);
    EXPECT_TRUE(ReadNextStart(app, &next));
    EXPECT_EQ(next, time);
}

} // namespace
