#pragma once
#include "framework_app.h"
#include "system_services.h"

#include <string_view>

// Adds the alarm of a request line (trailing white space removed) to the first free added
// section and registers its start when it comes first. Shows the request's error message;
// true when the alarm was stored.
bool AddRequest(CApplication &app, AlarmServices &services, std::wstring_view line);
