#pragma once
#include "record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The request line by which another program adds an alarm:
//   -<letter><digits> -<options> ["message or program"] ["program"]

// Longest text a request may carry: the program's text buffers hold 260 characters.
inline constexpr size_t kMaxRequestText = 259;

enum class RequestResult {
    Accepted,
    ParameterError, // "パラメータの指定に誤りがあります"
    PastTime,       // "過去の時刻は指定できません"
    Ignored,        // more than four tokens: no message
};

// The time entries of a section as the time token gives them, and the moment they name.
struct RequestTime : AlarmTime {
    time_t alarmTime = -1;
};

// A request line as read: its actions are meaningful only when it was accepted.
struct AlarmRequest : AlarmActions {
    RequestResult result = RequestResult::ParameterError;
    // Present once the time token was read.
    std::optional<RequestTime> time;
};

// Splits a request line (trailing white space removed) into its tokens; more than four tokens
// give five, the fifth being the unread rest.
std::vector<std::wstring_view> TokeniseRequest(std::wstring_view line);

// The alarm time of a time token at the given moment (now, with seconds); nothing when the token
// is malformed or names a date or time that does not exist.
std::optional<RequestTime> ParseTimeToken(std::wstring_view token, time_t now);

// The whole request, checked in order, at the given moment.
AlarmRequest ParseRequest(std::wstring_view line, time_t now);
