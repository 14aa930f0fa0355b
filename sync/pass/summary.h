#pragma once
#include "copy_failure.h"

#include <string>
#include <vector>

// A day changed on both sides since the last pass: the times of both, and the side whose
// content both now hold (the other's is in the backup folder).
struct ConflictNote {
    std::wstring name;
    std::wstring pcTime;     // empty where the day was deleted
    std::wstring deviceTime;
    Side kept = Side::Pc;
};

// A file whose time is ahead of its side's clock, decided without its time.
struct FutureTimeNote {
    Side side = Side::Pc;
    std::wstring path;
    std::wstring time;
};

// What a pass did, for the message that ends it.
struct PassSummary {
    int toDevice = 0;
    int toPc = 0;
    int deleted = 0;
    int notCompared = 0; // failures whose file could not be read at all
    std::vector<CopyFailure> failures;
    std::vector<ConflictNote> conflicts;
    std::vector<FutureTimeNote> futureTimes;
    std::wstring backupFolder; // where the pass kept old contents; empty when it kept none

    bool AllMade() const { return failures.empty(); }
};

// The failures, conflicts and future times named in the message; the rest are counted.
inline constexpr size_t kFailuresNamed = 10;

// The message's text: the counts, each failure with its side, file and reason, and where the
// old contents went.
std::wstring SummaryText(const PassSummary &summary);
// Why a name was left as it was, in words.
std::wstring ReasonText(const CopyFailure &failure);
