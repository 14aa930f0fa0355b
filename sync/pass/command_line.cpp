/*
 * Fills the options of a pass from one upper-cased copy of the command line. Every switch is
 * looked up by its own text search, so the switches may stand in any order, and a value runs up to
 * the point where the text of another switch begins. A missing required value only raises a flag:
 * the remaining switches are still read, so options is filled even when the result is false.
 */
#include "command_line.h"

#include <windows.h>

#include <algorithm>

namespace {

const wchar_t *const kSwitches[] = {L"/PC", L"/CE", L"/XM", L"/DT", L"/DY"};
constexpr size_t kSwitchLength = 3;
constexpr size_t kDateLength = 8;

// Where any switch next begins at or after start.
size_t NextSwitch(const std::wstring &line, size_t start)
{
    // npos is the largest size_t, so any real position wins the std::min below and a switch that
    // is not found never does.
    size_t next = std::wstring::npos;
    for (const wchar_t *name : kSwitches)
        next = std::min(next, line.find(name, start));
    return next == std::wstring::npos ? line.size() : next;
}

struct SwitchValue {
    bool present = false;
    std::wstring text;
};

// The value after the first occurrence of a switch: blanks skipped, up to the next switch (or,
// for short values, the next blank).
SwitchValue FindSwitch(const std::wstring &line, const wchar_t *name, bool endsAtBlank)
{
    SwitchValue value;
    size_t at = line.find(name);
    if (at == std::wstring::npos)
        return value;
    value.present = true;
    size_t start = line.find_first_not_of(L' ', at + kSwitchLength);
    if (start == std::wstring::npos)
        return value;
    size_t end = NextSwitch(line, start);
    if (endsAtBlank)
        end = std::min(end, line.find(L' ', start));
    value.text = line.substr(start, end - start);
    // When the next switch follows at once, as in "/PC /CE X", text is empty here;
    // find_last_not_of then gives npos, and npos + 1 wraps to 0.
    value.text.erase(value.text.find_last_not_of(L' ') + 1);
    return value;
}

void ReadPeriod(const std::wstring &value, SyncOptions &options)
{
    size_t hyphen = value.find(L'-');
    if (hyphen == std::wstring::npos) {
        options.dateFrom = value;
        options.dateTo = value;
        return;
    }
    // "20240101-20240131" has its hyphen at 8 and gives both dates; "-20240131" takes the open
    // start and "20240101-" the open end. Each date is cut to eight characters here, unlike a
    // value without a hyphen.
    options.dateFrom =
        hyphen == 0 ? std::wstring(kOpenPeriodStart) : value.substr(0, std::min(hyphen, kDateLength));
    options.dateTo = hyphen + 1 == value.size() ? std::wstring(kOpenPeriodEnd)
                                                : value.substr(hyphen + 1, kDateLength);
}

} // namespace

bool ReadCommandLine(const std::wstring &commandLine, SyncOptions &options)
{
    std::wstring line = commandLine;
    if (!line.empty())
        CharUpperBuffW(line.data(), static_cast<DWORD>(line.size()));
    bool parameterError = false;

    SwitchValue pc = FindSwitch(line, L"/PC", false);
    options.pcPattern = pc.text;
    parameterError |= pc.text.empty();

    SwitchValue device = FindSwitch(line, L"/CE", false);
    options.devicePattern = device.text;
    bool installFile = line.find(L"/XM") != std::wstring::npos;
    // "/CE" wins when both are given, even if its own value is empty.
    options.useInstallFile = !device.present && installFile;
    parameterError |= !device.present && !installFile;

    SwitchValue period = FindSwitch(line, L"/DT", true);
    if (period.present) {
        parameterError |= period.text.empty();
        ReadPeriod(period.text, options);
    }

    SwitchValue days = FindSwitch(line, L"/DY", true);
    // "/DY" without a value means 90 days; without the switch, options.days keeps what it held
    // before.
    if (days.present)
        options.days = days.text.empty() ? L"90" : days.text;
    return !parameterError;
}
