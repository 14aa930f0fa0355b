#pragma once
#include <ctime>
#include <string>

// Time zones the alarm tests run in: Japan's, and one with daylight saving.
inline constexpr const char *kJapanZone = "JST-9";
inline constexpr const char *kDaylightZone = "PST8PDT";

// Sets the zone of the runtime's local-time conversion for the lifetime of the object.
class ZoneScope {
public:
    explicit ZoneScope(const char *zone);
    ~ZoneScope();
    ZoneScope(const ZoneScope &) = delete;
    ZoneScope &operator=(const ZoneScope &) = delete;
};

// A local time value in the current zone.
time_t At(int year, int month, int day, int hour, int minute, int second = 0);
// The local fields of a time value as "YYYY-MM-DD hh:mm:ss", for readable failures.
std::string Show(time_t time);
