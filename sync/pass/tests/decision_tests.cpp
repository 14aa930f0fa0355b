/*
 * Checks what is decided for one file that may be present or missing on the PC and on the device.
 * DecideByRecord compares each side with its state at the last pass; DecideByTimes has no record
 * and goes by the two times. Neither is handed file bytes: hashes start as 0, and a ContentReader
 * fills in one side's hash when the decision asks for it. The tests pass their own readers, so
 * they can check which sides were read as well as what was decided.
 */
#include "decision.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Any two values would do as long as they differ from each other and from 0, which means not yet
// read.
constexpr uint64_t kText = 0x1111, kOtherText = 0x2222;

// A file of 5 bytes written at the given second, whose bytes hash to `hash` once read.
struct Made {
    bool present = true;
    uint64_t size = 5;
    DWORD second = 10;
    bool future = false;
    uint64_t hash = kText;
};

FileState StateOf(const Made &made)
{
    if (!made.present)
        return {};
    // Seconds become units of 100 ns in a 32-bit product, which wraps above 429 seconds; the cases
    // use 50 at most.
    return {true, made.size, {made.second * 10000000u, 0}, made.hash};
}

SideNow NowOf(const Made &made)
{
    SideNow now;
    if (!made.present)
        return now;
    now.file = StateOf(made);
    now.file.hash = 0; // unknown until read
    // The second is not padded: 2 gives "00:00:2", which as text sorts after "00:00:10". Cases
    // whose result rests on comparing times use two digits.
    now.time = L"2027 01/08 00:00:" + std::to_wstring(made.second);
    now.future = made.future;
    return now;
}

TEST(PassDecisionTest, ARecordDecidesByWhatChangedSinceTheLastPass)
{
    const Made recorded;
    // {} is a side as recorded: 5 bytes, second 10, kText. A new size proves a change without
    // reading. A new time at the same size needs the bytes: kText again means unchanged,
    // kOtherText an edit. When both sides were edited, both are read, PC first; equal hashes mean
    // they are in step, otherwise the newer one is copied, and equal or future times hold the
    // file. An edit beats a deletion but counts as a conflict.
    const struct {
        const char *what;
        Made pc, device;
        PassAction action;
        Side side; // the side copied from, or deleted
        bool conflict;
        bool inStep;
        std::vector<Side> read;
        FailureReason reason = FailureReason::Other;
    } cases[] = {
        {"unchanged on both", {}, {}, PassAction::Leave, Side::Pc, false, true, {}},
        {"unchanged, times apart", {}, {.second = 40, .hash = kText}, PassAction::Leave, Side::Pc,
         false, true, {Side::Device}},
        {"device edited, older", {}, {.size = 9, .second = 2}, PassAction::Copy, Side::Device,
         false, false, {}},
        {"PC edited at the same size", {.second = 20, .hash = kOtherText}, {}, PassAction::Copy,
         Side::Pc, false, false, {Side::Pc}},
        {"PC edited, time in the future", {.size = 7, .second = 50, .future = true}, {},
         PassAction::Copy, Side::Pc, false, false, {}},
        {"deleted on the device", {}, {.present = false}, PassAction::Delete, Side::Pc, false,
         false, {}},
        {"deleted on both", {.present = false}, {.present = false}, PassAction::Leave, Side::Pc,
         false, true, {}},
        {"the same edit on both", {.size = 8, .second = 20, .hash = kOtherText},
         {.size = 8, .second = 30, .hash = kOtherText}, PassAction::Leave, Side::Pc, false, true,
         {Side::Pc, Side::Device}},
        {"edited on both, PC newer", {.size = 8, .second = 30, .hash = kOtherText},
         {.size = 9, .second = 20}, PassAction::Copy, Side::Pc, true, false,
         {Side::Pc, Side::Device}},
        {"edited on both, a time in the future",
         {.size = 8, .second = 30, .hash = kOtherText},
         {.size = 9, .second = 20, .future = true}, PassAction::Hold, Side::Pc, true, false,
         {Side::Pc, Side::Device}, FailureReason::FutureTime},
        {"edited on both at the same time", {.size = 8, .second = 30, .hash = kOtherText},
         {.size = 9, .second = 30}, PassAction::Hold, Side::Pc, true, false,
         {Side::Pc, Side::Device}, FailureReason::SameTime},
        {"edited on the PC, deleted on the device", {.size = 8}, {.present = false},
         PassAction::Copy, Side::Pc, true, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Side> read;
        const Made pcMade = c.pc, deviceMade = c.device;
        // Notes the side asked for and hands over the row's hash, so the list shows which files
        // were read and in what order.
        const ContentReader reader = [&](Side side, SideNow *now) {
            read.push_back(side);
            now->file.hash = (side == Side::Pc ? pcMade : deviceMade).hash;
            return true;
        };
        const PassDecision decision =
            DecideByRecord({StateOf(recorded), StateOf(recorded)}, NowOf(c.pc), NowOf(c.device),
                           reader);
        EXPECT_EQ(decision.action, c.action);
        if (c.action == PassAction::Copy) {
            EXPECT_EQ(decision.from, c.side);
        }
        if (c.action == PassAction::Delete) {
            EXPECT_EQ(decision.deleted, c.side);
        }
        if (c.action == PassAction::Hold) {
            EXPECT_EQ(decision.reason, c.reason);
        }
        EXPECT_EQ(decision.conflict, c.conflict);
        EXPECT_EQ(decision.inStep, c.inStep);
        EXPECT_EQ(read, c.read);
        // The state to record must hold both hashes even when nothing was read: in "unchanged on
        // both" NowOf gives 0, so kText has to come from the old record. A missing side has 0.
        if (c.inStep) {
            EXPECT_EQ(decision.state.pc.hash, c.pc.present ? c.pc.hash : 0);
            EXPECT_EQ(decision.state.device.hash, c.device.present ? c.device.hash : 0);
        }
    }
}

TEST(PassDecisionTest, BytesThatCannotBeReadDecideNothing)
{
    const Made recorded;
    // The PC's time moved at an unchanged size, so its bytes are needed; when that read fails, the
    // file is held instead of being copied on a guess.
    const PassDecision decision = DecideByRecord(
        {StateOf(recorded), StateOf(recorded)}, NowOf({.second = 20}), NowOf({}),
        [](Side, SideNow *) { return false; });
    EXPECT_EQ(decision.action, PassAction::Hold);
    EXPECT_EQ(decision.reason, FailureReason::Other);
    EXPECT_FALSE(decision.inStep);
}

TEST(PassDecisionTest, WithoutARecordTheNewerTimeWinsUnlessATimeCannotBeRight)
{
    int reads = 0;
    const ContentReader reader = [&](Side, SideNow *now) {
        ++reads;
        now->file.hash = kText;
        return true;
    };
    EXPECT_EQ(DecideByTimes(NowOf({.second = 20}), NowOf({}), true, reader).action,
              PassAction::ByTimes);
    const PassDecision future =
        DecideByTimes(NowOf({.second = 20, .future = true}), NowOf({}), true, reader);
    EXPECT_EQ(future.action, PassAction::Hold);
    EXPECT_EQ(future.reason, FailureReason::FutureTime);
    // The two decisions above rest on the times and the future flag alone.
    EXPECT_EQ(reads, 0);

    // Equal times are in step, and are read once for the record.
    const PassDecision equal = DecideByTimes(NowOf({}), NowOf({}), false, reader);
    EXPECT_EQ(equal.action, PassAction::Leave);
    EXPECT_TRUE(equal.inStep);
    EXPECT_EQ(reads, 2);
    // Apart but both too old for the days condition: left alone, and not in step.
    EXPECT_FALSE(DecideByTimes(NowOf({}), NowOf({.second = 20}), false, reader).inStep);
    // The same time with other bytes on each side: left alone as before, but not in step, so
    // that a later change on one side is not carried over the other's different text.
    const ContentReader sideBytes = [](Side side, SideNow *now) {
        now->file.hash = side == Side::Pc ? kText : kOtherText;
        return true;
    };
    const PassDecision differing = DecideByTimes(NowOf({}), NowOf({}), false, sideBytes);
    EXPECT_EQ(differing.action, PassAction::Leave);
    EXPECT_FALSE(differing.inStep);
}

} // namespace
