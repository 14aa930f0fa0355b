#pragma once
#include <windows.h>
#include "status_codes.h"

// The line that stands for an empty text in export layout: a full-width space and a line break.
inline constexpr char kIndentLine[] = "\x81\x40\r\n";

// Writes a Shift-JIS text in export layout: each line indented by a full-width space, then a
// line break and a line holding one full-width space.
StatusCode WriteIndentedBody(const char *text, HANDLE file);
