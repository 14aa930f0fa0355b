#pragma once
#include <cstdint>

// Result of the diary's routines: 0 = success, otherwise one of the failure kinds below.
using StatusCode = int32_t;

constexpr StatusCode kStatusOk = 0;
constexpr StatusCode kStatusBufferTooSmall = 17;    // a text conversion needs a larger target
constexpr StatusCode kStatusAllocFailed = 18;       // allocating a memory block failed
constexpr StatusCode kStatusHeapFailed = 19;        // creating a private heap failed
constexpr StatusCode kStatusConversionFailed = 33;  // a text conversion failed
constexpr StatusCode kStatusUnstorableText = 34;    // a character has no form in the code page
constexpr StatusCode kStatusNotText = 35;           // a file's bytes are not Shift-JIS text
// A pane was not saved, and the user knows why already: he kept both texts (Cancel to the
// question about a file changed elsewhere), or was shown the characters that cannot be stored.
constexpr StatusCode kStatusSaveCancelled = 36;
constexpr StatusCode kStatusSaveRefused = 37;
constexpr StatusCode kStatusTooLong = 38;           // a day file holds more than its pane can show
constexpr StatusCode kStatusOpenFailed = 49;
constexpr StatusCode kStatusReadFailed = 50;
constexpr StatusCode kStatusWriteFailed = 51;       // also creating or closing a written file
constexpr StatusCode kStatusStorageFull = 52;
constexpr StatusCode kStatusFolderFailed = 53;      // the data or day-file folder could not be made
constexpr StatusCode kStatusStartupStorage = 65;
constexpr StatusCode kStatusStartupInfo = 66;
constexpr StatusCode kStatusLabelsFailed = 81;      // the week's labels could not be set

// A pane's save failed in a way the user has not been told of: not a question answered with
// Cancel, nor characters already named.
inline bool IsUntoldSaveFailure(StatusCode status)
{
    return status != kStatusOk && status != kStatusSaveCancelled && status != kStatusSaveRefused;
}
