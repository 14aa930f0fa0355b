#pragma once
#include <windows.h>
#include <cstdint>
#include "status_codes.h"

// Key of the diary's message table.
using MessageCode = uint16_t;

constexpr MessageCode kMsgAlreadyRunning = 0x1000;
constexpr MessageCode kMsgCannotStart = 0x1001;
constexpr MessageCode kMsgStartupStorage = 0x2000;
constexpr MessageCode kMsgStartupInfo = 0x2001;
constexpr MessageCode kMsgAlarmStartFailed = 0x3000;
constexpr MessageCode kMsgBrowserStartFailed = 0x3001;
constexpr MessageCode kMsgDisplayFailed = 0x4000;
constexpr MessageCode kMsgOpenFailed = 0x5000;
constexpr MessageCode kMsgReadFailed = 0x5001;
constexpr MessageCode kMsgWriteFailed = 0x5002;
constexpr MessageCode kMsgStorageFull = 0x5003;
constexpr MessageCode kMsgNotText = 0x5004;
constexpr MessageCode kMsgUnstorableText = 0x5005;
constexpr MessageCode kMsgTooLong = 0x5006;
constexpr MessageCode kMsgOutOfMemory = 0x6000;
constexpr MessageCode kMsgAllocFailed = 0x6001;
constexpr MessageCode kMsgGeneralFailure = 0xa000;
constexpr MessageCode kMsgTimeInvalid = 0xb000;
constexpr MessageCode kMsgHourTooLarge = 0xb001;
constexpr MessageCode kMsgMinuteTooLarge = 0xb002;
constexpr MessageCode kMsgTimeInPast = 0xb003;
constexpr MessageCode kMsgNoActionChosen = 0xc000;
constexpr MessageCode kMsgNothingFound = 0xd000;
constexpr MessageCode kMsgSearchFailed = 0xd001;

// Caption of every message box of the diary.
inline constexpr wchar_t kDiaryCaption[] = L"ﾍﾞﾓ日誌CE";

// The text of a message code; an empty text for a code that is not in the table.
const wchar_t *MessageText(MessageCode code);

// Shows the message in a box over the owner and gives the focus back to where it was.
// Returns the button that closed the box.
int ShowMessage(HWND owner, MessageCode code, UINT typeFlags);

// Shows a text of the caller's own (a question that names a day, say) as ShowMessage does.
int ShowDiaryText(HWND owner, const wchar_t *text, UINT typeFlags);

// Shows the message and icon that belong to a non-zero status; a detail (which day, which file)
// goes on a line of its own below the message. A pane's save that was cancelled or refused has
// been answered or explained where it happened, and shows nothing more.
int ReportStatus(HWND owner, StatusCode status, const wchar_t *detail = nullptr);
