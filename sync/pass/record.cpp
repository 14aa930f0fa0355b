/*
 * Keeps a pass's record as a text file and reads it back strictly. Text writes a heading, the two
 * folders, one tab-separated line per name and an end line with a hash of everything before it;
 * Read takes only that shape, so a damaged record yields no entries instead of some. Load belongs
 * before Set and Remove, as it clears the entries and the changed flag. Those two raise the flag
 * only when a stored state differs, and Save leaves it as it is.
 */
#include "record.h"
#include "file_replace.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace {

constexpr char kHeading[] = "Trunvo record 1";
constexpr char kEnd[] = "end ";
constexpr char kMissing[] = "-";
constexpr uint64_t kTicksPerSecond = 10000000;
// Far more than ten years of day files; a larger file is not a record of ours.
constexpr DWORD kLargestRecord = 64 * 1024 * 1024;

uint64_t TicksOf(const FILETIME &time)
{
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FileTimeOf(uint64_t ticks)
{
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The first call measures, the second fills. Empty text and text with a lone surrogate both give
// an empty string, which Text takes as the sign to leave a name out.
std::string Utf8Of(const std::wstring &text)
{
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

bool WideOf(std::string_view bytes, std::wstring *text)
{
    text->clear();
    // The conversion call fails on a length of zero, so empty input is answered here as a success.
    if (bytes.empty())
        return true;
    const int length = static_cast<int>(bytes.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    if (size <= 0)
        return false;
    text->resize(size);
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, text->data(), size) ==
           size;
}

// A name the record's lines can hold: no tab or line end (one that does not convert is left
// out when the record is written).
bool Recordable(const std::wstring &name)
{
    return !name.empty() && name.find_first_of(L"\t\r\n") == std::wstring::npos;
}

std::string StateText(const FileState &state)
{
    if (!state.present)
        return kMissing;
    char text[64];
    // Three numbers of up to 16 digits, two blanks and the terminator take at most 51 characters.
    // A size of 255 is written as "ff".
    snprintf(text, sizeof(text), "%" PRIx64 " %" PRIx64 " %" PRIx64, state.size,
             TicksOf(state.written), state.hash);
    return text;
}

// A hexadecimal number and the blank after it (none after the last).
bool ReadNumber(std::string_view *text, uint64_t *value, bool last)
{
    // from_chars accepts no leading blank, sign or "0x", and reports a number beyond 64 bits as an
    // error. After the last number nothing may remain, so "1 2 3x" is refused.
    const char *end = text->data() + text->size();
    const std::from_chars_result read = std::from_chars(text->data(), end, *value, 16);
    if (read.ec != std::errc() || read.ptr == text->data())
        return false;
    text->remove_prefix(read.ptr - text->data());
    if (last)
        return text->empty();
    if (text->empty() || text->front() != ' ')
        return false;
    text->remove_prefix(1);
    return true;
}

bool ReadState(std::string_view text, FileState *state)
{
    *state = {};
    if (text == kMissing)
        return true;
    uint64_t ticks = 0;
    if (!ReadNumber(&text, &state->size, false) || !ReadNumber(&text, &ticks, false) ||
        !ReadNumber(&text, &state->hash, true))
        return false;
    // Set only once all three numbers were read, so a state that failed halfway never counts as
    // present.
    state->present = true;
    state->written = FileTimeOf(ticks);
    return true;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    // Separators always yield one part more than their number, empty parts included: "a\t\tb"
    // gives "a", "" and "b". Read relies on this to count fields. The parts are views into the
    // text, which must outlive them.
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::string EndLine(std::string_view body)
{
    char text[32];
    snprintf(text, sizeof(text), "%s%016" PRIx64, kEnd, HashOfBytes(body));
    return text;
}

bool SameFolder(const std::wstring &a, const std::wstring &b)
{
    // Ordinal comparison that ignores case and does not depend on the user's language. Spellings
    // that differ otherwise, such as by a trailing backslash, are different folders.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

std::wstring Upper(std::wstring text)
{
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

bool SameState(const FileState &a, const FileState &b)
{
    return a.present == b.present && a.size == b.size && a.hash == b.hash &&
           TicksOf(a.written) == TicksOf(b.written);
}

} // namespace

uint64_t HashOfBytes(std::string_view bytes)
{
    // Each byte is mixed in before the multiplication, which wraps modulo 2^64 as the hash
    // requires. Empty input returns this starting value. Recorded hashes and record file names
    // depend on these constants, so changing them orphans existing records.
    uint64_t hash = 0xcbf29ce484222325ULL;
    for (unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

bool SameSizeAndTime(const FileState &a, const FileState &b)
{
    if (!a.present || !b.present)
        return a.present == b.present;
    // Times are cut to whole seconds, not compared by distance: 10.1 s and 10.9 s are equal, 10.9
    // s and 11.0 s are not. The hash is not looked at.
    return a.size == b.size &&
           TicksOf(a.written) / kTicksPerSecond == TicksOf(b.written) / kTicksPerSecond;
}

// One file per pair of folders: the name carries a hash of both, the file both in full.
PassRecord::PassRecord(const std::wstring &recordFolder, const std::wstring &pcFolder,
                       const std::wstring &deviceFolder)
    : pcFolder(pcFolder), deviceFolder(deviceFolder)
{
    // Upper case makes every spelling of the same folders lead to one file. The line end, which no
    // Windows path holds, keeps the pairs "a", "bc" and "ab", "c" apart.
    const std::string pair = Utf8Of(Upper(pcFolder) + L'\n' + Upper(deviceFolder));
    wchar_t name[40];
    swprintf(name, std::size(name), L"Trunvo-%016llX.rec",
             static_cast<unsigned long long>(HashOfBytes(pair)));
    path = recordFolder.empty() ? std::wstring(name) : recordFolder + L'\\' + name;
}

bool PassRecord::Load()
{
    entries.clear();
    changed = false;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    std::string text;
    // The limit is checked before memory is taken, and it also keeps the size within the DWORD
    // that ReadFile takes.
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= kLargestRecord;
    if (read) {
        text.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        // A read that brings fewer bytes than the size promised counts as failed. An empty file
        // gets through here and is refused by Read, as it has no end line.
        read = text.empty() || (ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got,
                                         nullptr) &&
                                got == text.size());
    }
    CloseHandle(file);
    if (read && Read(text))
        return true;
    // Read may have stored some entries before it met a bad line.
    entries.clear();
    return false;
}

bool PassRecord::Read(std::string_view text)
{
    // The last line vouches for every byte before it.
    const size_t endAt = text.rfind(kEnd);
    // The end line must start a line, carry the hash of all before it and close the file with one
    // line end; a byte added after it is refused too.
    if (endAt == std::string_view::npos || (endAt > 0 && text[endAt - 1] != '\n') ||
        text.substr(endAt) != EndLine(text.substr(0, endAt)) + "\n")
        return false;
    std::vector<std::string_view> lines = Split(text.substr(0, endAt), '\n');
    lines.pop_back(); // what follows the last line end of the body
    std::wstring recordedPc, recordedDevice;
    if (lines.size() < 3 || lines[0] != kHeading || !WideOf(lines[1], &recordedPc) ||
        !WideOf(lines[2], &recordedDevice) || !SameFolder(recordedPc, pcFolder) ||
        !SameFolder(recordedDevice, deviceFolder))
        return false;
    for (size_t i = 3; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], '\t');
        std::wstring name;
        RecordEntry entry;
        if (fields.size() != 3 || !WideOf(fields[0], &name) || name.empty() ||
            !ReadState(fields[1], &entry.pc) || !ReadState(fields[2], &entry.device))
            return false;
        // Should a name come twice, the later line wins.
        entries[name] = entry;
    }
    return true;
}

std::string PassRecord::Text() const
{
    std::string text = std::string(kHeading) + "\n" + Utf8Of(pcFolder) + "\n" +
                       Utf8Of(deviceFolder) + "\n";
    // The map is sorted by name, so the same entries always give the same bytes.
    for (const auto &[name, entry] : entries) {
        const std::string line = Utf8Of(name);
        if (!line.empty())
            text += line + "\t" + StateText(entry.pc) + "\t" + StateText(entry.device) + "\n";
    }
    return text + EndLine(text) + "\n";
}

DWORD PassRecord::Save() const
{
    const std::string text = Text();
    return ReplaceWholeFile(path.c_str(), text.data(), text.size());
}

const RecordEntry *PassRecord::Find(const std::wstring &name) const
{
    auto found = entries.find(name);
    return found == entries.end() ? nullptr : &found->second;
}

void PassRecord::Set(const std::wstring &name, const RecordEntry &entry)
{
    if (!Recordable(name))
        return;
    // A new name starts here with both sides missing, so setting a present state for it counts as
    // a change.
    RecordEntry &kept = entries[name];
    changed = changed || !SameState(kept.pc, entry.pc) || !SameState(kept.device, entry.device);
    kept = entry;
}

void PassRecord::Remove(const std::wstring &name)
{
    // The erase stands first on purpose: with the flag in front, the short circuit would skip the
    // erase once anything had changed.
    changed = entries.erase(name) > 0 || changed;
}
