#include "indented_text.h"
#include "data_files.h"
#include "file_buffer.h"

#include <cstring>

namespace {

constexpr char kIndent[] = "\x81\x40";  // the full-width space in Shift-JIS
constexpr size_t kIndentLength = 2;  // bytes of the full-width space

} // namespace

StatusCode WriteIndentedBody(const char *text, HANDLE file)
{
    size_t length = strlen(text);
    size_t breaks = 0;
    for (const char *found = text; (found = strstr(found, "\r\n")); found += 2)
        ++breaks;
    // An indent at the start and after every line break, a closing line break and indent line.
    ScratchBuffer body;
    StatusCode status = body.Reserve(length + kIndentLength * (breaks + 2) + 4 + 1);
    if (status != kStatusOk)
        return status;
    char *out = body.Bytes();
    size_t used = 0;
    auto add = [&](const char *bytes, size_t count) {
        memcpy(out + used, bytes, count);
        used += count;
    };
    add(kIndent, kIndentLength);
    for (size_t i = 0; i < length; ++i) {
        add(text + i, 1);
        if (text[i] == '\r' && text[i + 1] == '\n' && i + 2 < length) {
            add("\n", 1);
            add(kIndent, kIndentLength);
            ++i;
        }
    }
    if (used < 2 || memcmp(out + used - 2, "\r\n", 2) != 0)
        add("\r\n", 2);
    add(kIndentLine, kIndentLength + 2);
    return WriteBytes(file, out, used) ? kStatusOk : kStatusWriteFailed;
}
