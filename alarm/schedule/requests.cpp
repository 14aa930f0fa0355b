#include "requests.h"
#include "local_times.h"

#include <cwctype>

namespace {

constexpr size_t kMaxTokens = 4;

std::wstring_view TrimLeadingSpace(std::wstring_view text)
{
    while (!text.empty() && std::iswspace(text.front()))
        text.remove_prefix(1);
    return text;
}

// The leading decimal digits of a slice; none give 0.
int ReadDecimal(std::wstring_view slice)
{
    int value = 0;
    for (wchar_t c : slice) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
    }
    return value;
}

size_t TokenLength(std::wstring_view rest, size_t index)
{
    size_t end;
    if (index < 2)
        end = rest.find(L' ');
    else if (rest.front() == L'"')
        end = rest.find(L'"', 1);
    else
        end = rest.find(L'"');
    if (end == std::wstring_view::npos)
        return rest.size();
    return index < 2 ? end : end + 1;
}

bool ValidClock(int hour, int minute)
{
    return hour <= 23 && minute <= 59;
}

std::optional<RequestTime> AtDate(int16_t timeType, int year, int month, int day, int hour,
                                  int minute)
{
    if (!IsAlarmYear(year) || !IsValidDate(year, month, day) || !ValidClock(hour, minute))
        return std::nullopt;
    time_t alarmTime = LocalTimeValue(year, month, day, hour, minute);
    if (alarmTime == -1)
        return std::nullopt;
    RequestTime time;
    time.timeType = timeType;
    time.year = static_cast<uint16_t>(year);
    time.month = static_cast<uint16_t>(month);
    time.day = static_cast<uint16_t>(day);
    time.hour = static_cast<uint16_t>(hour);
    time.minute = static_cast<uint16_t>(minute);
    time.alarmTime = alarmTime;
    return time;
}

std::optional<RequestTime> FromFields(int16_t timeType, time_t moment)
{
    tm fields;
    if (!LocalFields(moment, &fields))
        return std::nullopt;
    return AtDate(timeType, fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
                  fields.tm_hour, fields.tm_min);
}

bool ValidOptionToken(std::wstring_view token)
{
    if (token.size() < 2 || token.size() > 5 || token.front() != L'-')
        return false;
    return token.find_first_not_of(L"-ALME") == std::wstring_view::npos;
}

// The text of a quoted token, or nothing when the token is no quoted text we can keep.
std::optional<std::wstring> QuotedText(std::wstring_view token)
{
    if (token.size() < 3 || token.front() != L'"' || token.back() != L'"')
        return std::nullopt;
    std::wstring_view text = token.substr(1, token.size() - 2);
    if (text.size() > kMaxRequestText)
        return std::nullopt;
    return std::wstring(text);
}

} // namespace

std::vector<std::wstring_view> TokeniseRequest(std::wstring_view line)
{
    std::vector<std::wstring_view> tokens;
    std::wstring_view rest = line;
    while (tokens.size() < kMaxTokens) {
        size_t length = TokenLength(rest, tokens.size());
        tokens.push_back(rest.substr(0, length));
        if (length == rest.size())
            return tokens;
        rest = TrimLeadingSpace(rest.substr(length));
        if (rest.empty())
            return tokens;
    }
    tokens.push_back(rest);
    return tokens;
}

std::optional<RequestTime> ParseTimeToken(std::wstring_view token, time_t now)
{
    if (token.size() < 3)
        return std::nullopt;
    std::wstring_view digits = token.substr(2);
    auto slice = [&](size_t at, size_t width) { return ReadDecimal(digits.substr(at, width)); };
    switch (token[1]) {
    case L'f':
        if (digits.size() != 12)
            return std::nullopt;
        return AtDate(TT_DATE, slice(0, 4), slice(4, 2), slice(6, 2), slice(8, 2), slice(10, 2));
    case L't': {
        if (digits.size() != 4)
            return std::nullopt;
        tm today;
        if (!LocalFields(now, &today))
            return std::nullopt;
        return AtDate(TT_TODAY, today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, slice(0, 2),
                      slice(2, 2));
    }
    case L'a': {
        if (digits.empty() || digits.size() > 3)
            return std::nullopt;
        std::optional<RequestTime> time = FromFields(TT_AFTER, now);
        if (time) {
            time->afterMinutes = static_cast<uint16_t>(ReadDecimal(digits));
            time->alarmTime += static_cast<time_t>(time->afterMinutes) * 60;
        }
        return time;
    }
    case L'b': {
        if (digits.size() != 14)
            return std::nullopt;
        std::optional<RequestTime> given =
            AtDate(TT_DATE, slice(0, 4), slice(4, 2), slice(6, 2), slice(8, 2), slice(10, 2));
        if (!given)
            return std::nullopt;
        return FromFields(TT_DATE, given->alarmTime - static_cast<time_t>(slice(12, 2)) * 60);
    }
    default:
        return std::nullopt;
    }
}

AlarmRequest ParseRequest(std::wstring_view line, time_t now)
{
    AlarmRequest request;
    std::vector<std::wstring_view> tokens = TokeniseRequest(line);
    if (tokens.size() > kMaxTokens) {
        request.result = RequestResult::Ignored;
        return request;
    }
    if (tokens.size() < 2)
        return request;

    request.time = ParseTimeToken(tokens[0], now);
    if (!request.time)
        return request;
    if (request.time->alarmTime < now) {
        request.result = RequestResult::PastTime;
        return request;
    }

    std::wstring_view options = tokens[1];
    if (!ValidOptionToken(options))
        return request;
    bool withMessage = options.find(L'M') != std::wstring_view::npos;
    bool withProgram = options.find(L'E') != std::wstring_view::npos;
    size_t textsNeeded = (withMessage ? 1 : 0) + (withProgram ? 1 : 0);
    if (tokens.size() - 2 < textsNeeded)
        return request;

    std::vector<std::wstring> texts;
    for (size_t i = 2; i < tokens.size(); ++i) {
        std::optional<std::wstring> text = QuotedText(tokens[i]);
        if (!text)
            return request;
        texts.push_back(std::move(*text));
    }

    request.sound = options.find(L'A') != std::wstring_view::npos ? 1 : 0;
    request.light = options.find(L'L') != std::wstring_view::npos ? 1 : 0;
    request.dialog = withMessage ? 1 : 0;
    request.execute = withProgram ? 1 : 0;
    if (withMessage)
        request.message = texts[0];
    if (withProgram)
        request.program = texts[withMessage ? 1 : 0];
    request.result = RequestResult::Accepted;
    return request;
}
