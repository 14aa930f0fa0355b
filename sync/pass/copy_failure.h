#pragma once
#include <windows.h>
#include <string>

enum class Side { Pc, Device };

// Why a name was not copied or deleted, as the pass's summary tells it.
enum class FailureReason {
    ReadOnly,
    InUse,        // another program holds the file open
    NotAllowed,   // refused: a link or path leading outside, a name the system does not take
    DiskFull,
    PathTooLong,
    NotConnected, // the device went away
    NotFound,     // a file or folder on the way was not there
    Vanished,     // neither file was there any more when its copy started
    Unopenable,   // listed, but its name opens nothing: its content could not be compared
    Stopped,      // the user stopped the copy
    Changed,      // the target was saved after its old content was kept: left for next pass
    FutureTime,   // its time is ahead of its side's clock and the time would decide: detail
    CaseTwin,     // another name of its side differs only in letter case: detail names it
    SameTime,     // changed on both sides since the last pass, and both times are the same
    Other,        // any other error, given by its number
};

// A name the pass left as it was: which file, and why. With backupFailed the file was not
// replaced or deleted because its old content could not be kept at backupPath; the reason is
// then that of the backup. detail is the time or the name the reason speaks of.
struct CopyFailure {
    Side side = Side::Pc;
    std::wstring path;
    FailureReason reason = FailureReason::Other;
    DWORD error = ERROR_SUCCESS;
    bool backupFailed = false;
    std::wstring backupPath;
    std::wstring detail;
};
