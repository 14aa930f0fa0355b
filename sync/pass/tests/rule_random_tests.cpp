// The whole rule over many rounds of random edits on both sides, clocks that disagree, times
// that cannot be right and passes that stop short. SYNC_RULE_SEED sets the seed; SYNC_RULE_ROUNDS
// the number of rounds.
#include "pass_fixture.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <random>

namespace {

constexpr int kDays = 10;
constexpr int kDefaultRounds = 60;

using Contents = std::map<std::wstring, std::string>; // by name; a missing name has no file
// What both sides held after the last whole pass that left them in step, for the names the
// record holds: no content where both had none.
using Base = std::map<std::wstring, std::optional<std::string>>;

// What the sides held before a pass.
struct Round {
    Contents pc;
    Contents device;
};

unsigned long long SeedFromEnvironment()
{
    const char *text = getenv("SYNC_RULE_SEED");
    return text && *text ? strtoull(text, nullptr, 10) : std::random_device{}();
}

int RoundsFromEnvironment()
{
    const char *text = getenv("SYNC_RULE_ROUNDS");
    return text && *text ? atoi(text) : kDefaultRounds;
}

std::wstring DayName(int day)
{
    wchar_t name[16];
    swprintf(name, std::size(name), L"202701%02d.%ls", day + 1, day % 7 == 0 ? L"dtw" : L"dat");
    return name;
}

Contents Read(const std::wstring &folder)
{
    Contents contents;
    for (int day = 0; day < kDays; ++day) {
        std::string bytes;
        if (ReadFileBytes(folder + L"\\" + DayName(day), &bytes))
            contents[DayName(day)] = bytes;
    }
    return contents;
}

std::optional<std::string> Of(const Contents &contents, const std::wstring &name)
{
    auto found = contents.find(name);
    return found == contents.end() ? std::nullopt : std::optional(found->second);
}

class PassRuleTest : public PassTest {
protected:
    std::mt19937_64 random;
    int edits = 0;

    int Below(int n) { return static_cast<int>(random() % n); }
    bool Chance(int percent) { return Below(100) < percent; }

    // Seconds from the PC's clock for a side's clock: the device's runs minutes to months off.
    LONGLONG ClockOffset()
    {
        const LONGLONG spans[] = {0, 0, 90, 3600, 86400, 40 * 86400};
        const LONGLONG span = spans[Below(std::size(spans))];
        return span == 0 ? 0 : (Chance(50) ? 1 : -1) * (1 + static_cast<LONGLONG>(random() % span));
    }

    // Random edits, new days, deletions and changes of time alone on one side. Each write gets
    // bytes and a time no other write has; now and then the time is hours past the side's clock.
    void Change(const std::wstring &folder, LONGLONG clock, const wchar_t *side)
    {
        for (int day = 0; day < kDays; ++day) {
            if (!Chance(35))
                continue;
            const std::wstring path = folder + L"\\" + DayName(day);
            const bool there = Exists(path);
            ++edits;
            const LONGLONG at = (Chance(15) ? clock + 3600 * (1 + Below(72)) : clock) - edits;
            const int what = Below(10);
            if (there && what < 2) {
                ASSERT_TRUE(DeleteFileW(path.c_str()));
            } else if (there && what < 4) {
                ASSERT_TRUE(SetLastWriteTime(path, PcTimeFromNow(at)));
            } else {
                char text[96];
                snprintf(text, sizeof(text), "%ls day %d edit %d", side, day, edits);
                ASSERT_TRUE(WriteFileBytes(path, text));
                ASSERT_TRUE(SetLastWriteTime(path, PcTimeFromNow(at)));
            }
        }
    }

    // A pass that stops short at random: copies stopped on request, a side that fails to write
    // or read, or a pass ended before its record was written (the last record put back).
    PassSummary StoppedPass()
    {
        const int how = Below(5);
        int chunks = 1 + Below(12);
        if (how == 1)
            engine.SetProgress([&] {
                if (--chunks == 0) {
                    engine.RequestStop();
                    chunks = 1 + Below(12);
                }
            });
        if (how == 2)
            (Chance(50) ? pc.bytesBeforeWriteFailure : device.bytesBeforeWriteFailure) = Below(80);
        if (how == 3)
            (Chance(50) ? pc.readsBeforeFailure : device.readsBeforeFailure) = Below(6);
        std::string lastRecord;
        const std::wstring record = RecordPath();
        const bool hadRecord = !record.empty() && ReadFileBytes(record, &lastRecord);
        PassSummary summary = Pass();
        engine.SetProgress(nullptr);
        pc.bytesBeforeWriteFailure = device.bytesBeforeWriteFailure = SIZE_MAX;
        pc.readsBeforeFailure = device.readsBeforeFailure = -1;
        if (how == 4) {
            if (hadRecord)
                EXPECT_TRUE(WriteFileBytes(record, lastRecord));
            else
                DeleteFileW(RecordPath().c_str());
        }
        return summary;
    }

    // Every version there was before the pass is on a side or in the backup folder, and a side
    // changed since the last pass, the other not, is not given the other's old content back.
    void Check(const Round &before, const Base &base, bool sideEmptied, const char *after)
    {
        SCOPED_TRACE(after);
        const std::set<std::string> now = EveryContent();
        for (const Contents *side : {&before.pc, &before.device}) {
            for (const auto &[name, bytes] : *side)
                EXPECT_EQ(now.count(bytes), 1u) << "lost: " << bytes;
        }
        if (sideEmptied)
            return;
        const Contents pcNow = Read(kPcFolder), deviceNow = Read(kDeviceRoot + kDeviceFolder);
        for (int day = 0; day < kDays; ++day) {
            const std::wstring name = DayName(day);
            auto known = base.find(name);
            if (known == base.end())
                continue;
            const std::optional<std::string> &last = known->second;
            const bool pcChanged = Of(before.pc, name) != last;
            const bool deviceChanged = Of(before.device, name) != last;
            if (pcChanged && !deviceChanged) {
                EXPECT_NE(Of(pcNow, name), last) << "PC edit replaced on " << day;
            }
            if (deviceChanged && !pcChanged) {
                EXPECT_NE(Of(deviceNow, name), last) << "device edit replaced on " << day;
            }
        }
    }
};

TEST_F(PassRuleTest, EveryVersionIsKeptWhateverTheClocksSay)
{
    const unsigned long long seed = SeedFromEnvironment();
    SCOPED_TRACE("SYNC_RULE_SEED=" + std::to_string(seed));
    random.seed(seed);
    Base base;
    const int rounds = RoundsFromEnvironment();
    for (int round = 0; round < rounds && !HasFailure(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const LONGLONG deviceClock = ClockOffset();
        const SYSTEMTIME deviceTime = PcTimeFromNow(deviceClock);
        SetDeviceClock(&deviceTime);
        Change(kPcFolder, Chance(20) ? ClockOffset() : 0, L"pc");
        Change(kDeviceRoot + kDeviceFolder, deviceClock, L"device");
        if (Chance(8)) {
            DeleteFileW(RecordPath().c_str());
            base.clear();
        }
        const Round before{Read(kPcFolder), Read(kDeviceRoot + kDeviceFolder)};
        // A side emptied whole is not taken as every day deleted there.
        const bool sideEmptied = before.pc.empty() || before.device.empty();

        StoppedPass();
        Check(before, base, sideEmptied, "the stopped pass");
        Pass();
        Check(before, base, sideEmptied, "the whole pass");
        const PassSummary again = Pass();
        EXPECT_EQ(Copies(again), 0) << SummaryText(again);
        Check(before, base, sideEmptied, "the pass after");

        // A day the pass held, for a time that cannot be right, keeps the record's last word on
        // it, even where both sides hold the same bytes.
        std::set<std::wstring> held;
        for (const CopyFailure &failure : again.failures)
            held.insert(failure.path.substr(failure.path.rfind(L'\\') + 1));
        const Contents pcNow = Read(kPcFolder), deviceNow = Read(kDeviceRoot + kDeviceFolder);
        for (int day = 0; day < kDays; ++day) {
            const std::wstring name = DayName(day);
            if (!held.count(name) && Of(pcNow, name) == Of(deviceNow, name))
                base[name] = Of(pcNow, name);
        }
        SetDeviceClock(nullptr);
    }
}

} // namespace
