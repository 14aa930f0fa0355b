#include "zone_scope.h"
#include "local_times.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void UseZone(const char *zone)
{
    _putenv((std::string("TZ=") + zone).c_str());
    _tzset();
    // A zone read from TZ has the standard one-hour daylight bias, but Wine's runtime keeps the
    // bias of the host's zone once it has read that (zero without daylight saving).
    _dstbias = -3600;
}

} // namespace

ZoneScope::ZoneScope(const char *zone)
{
    UseZone(zone);
}

// Back to the device's own zone, not to an empty TZ, which would read the host's zone.
ZoneScope::~ZoneScope()
{
    UseZone(kJapanZone);
}

time_t At(int year, int month, int day, int hour, int minute, int second)
{
    return LocalTimeValue(year, month, day, hour, minute, second);
}

std::string Show(time_t time)
{
    tm fields;
    if (!LocalFields(time, &fields))
        return "(none)";
    char text[32];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", fields.tm_year + 1900,
             fields.tm_mon + 1, fields.tm_mday, fields.tm_hour, fields.tm_min, fields.tm_sec);
    return text;
}
