#pragma once
#include "copy_failure.h"

#include <string>
#include <vector>

// What a pass did, for the message that ends it.
struct PassSummary {
    int toDevice = 0;
    int toPc = 0;
    int deleted = 0;
    int notCompared = 0; // failures whose file could not be read at all
    std::vector<CopyFailure> failures;
    std::wstring backupFolder; // where the pass kept old contents; empty when it kept none

    bool AllMade() const { return failures.empty(); }
};

// The failures named in the message; the rest are counted.
inline constexpr size_t kFailuresNamed = 10;

// The message's text: the counts, each failure with its side, file and reason, and where the
// old contents went.
std::wstring SummaryText(const PassSummary &summary);
// Why a name was left as it was, in words.
std::wstring ReasonText(const CopyFailure &failure);
