#pragma once
#include "copy_failure.h"
#include "record.h"

#include <functional>
#include <string>

// One side's file of a name as the pass finds it: from the listing, its bytes' hash once read.
struct SideNow {
    FileState file;
    std::wstring time;   // its time text; empty when missing
    bool future = false; // its time is ahead of its side's clock
    bool hashed = false;
};

// Reads the bytes of a side's file into its size and hash; false when they cannot be read.
using ContentReader = std::function<bool(Side side, SideNow *now)>;

enum class PassAction {
    Leave,   // nothing to do; with inStep the two sides are as state says
    ByTimes, // no record to go by: the newer time wins
    Copy,    // from the side `from` to the other
    Delete,  // the file of the side `deleted` goes, as on the other side
    Hold,    // neither side is touched: reason says why
};

struct PassDecision {
    PassAction action = PassAction::Leave;
    Side from = Side::Pc;
    Side deleted = Side::Pc;
    bool conflict = false; // changed on both sides since the last pass
    bool inStep = false;
    RecordEntry state;
    FailureReason reason = FailureReason::Other; // for Hold: FutureTime, SameTime or Other when
                                                 // the bytes could not be read
};

// Decides a name from what each side held at the end of the last pass: a side changed since
// (its size, or its time and its bytes) goes across whatever the times say; changed on both, the
// newer time wins unless a time cannot be right or both are the same; unchanged on both, nothing.
PassDecision DecideByRecord(const RecordEntry &recorded, SideNow pc, SideNow device,
                            const ContentReader &read);
// Decides a name the record does not know: the newer time wins, unless a time cannot be right.
// Two files of the same time are read: in step, for the record, when they hold the same bytes.
PassDecision DecideByTimes(SideNow pc, SideNow device, bool needsCopy, const ContentReader &read);
