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

// The time entries of a section as the time token gives them.
struct RequestTime {
    int16_t timeType = 0;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t afterMinutes = 0;
    time_t alarmTime = -1;
};

struct AlarmRequest {
    RequestResult result = RequestResult::ParameterError;
    // Present once the time token was read.
    std::optional<RequestTime> time;
    // The action entries; meaningful only when the request was accepted.
    int32_t sound = 0;
    int32_t light = 0;
    int32_t dialog = 0;
    int32_t execute = 0;
    std::wstring message;
    std::wstring program;
};

// Splits a request line (trailing white space removed) into its tokens; more than four tokens
// give five, the fifth being the unread rest.
std::vector<std::wstring_view> TokeniseRequest(std::wstring_view line);

// The alarm time of a time token at the given moment (now, with seconds); nothing when the token
// is malformed or names a date or time that does not exist.
std::optional<RequestTime> ParseTimeToken(std::wstring_view token, time_t now);

// The whole request, checked in order, at the given moment.
AlarmRequest ParseRequest(std::wstring_view line, time_t now);
