/*
 * Reads and writes the conditions as one short comma-separated line beside the program. Loading
 * takes the raw bytes, at most kStateFileBytes of them, and hands them to ReadConditionFields,
 * which clears the five options before filling them by position. Saving builds the same line and
 * replaces the file as a whole. The position of a field is its only label, so reader and writer
 * must keep the same order.
 */
#include "conditions_file.h"

#include "file_replace.h"

#include <windows.h>

#include <iterator>

namespace {

constexpr DWORD kStateFileBytes = 260;

std::string ToAnsi(const std::wstring &text)
{
    // The length is passed explicitly, so the size counts no terminating null; empty text gives
    // size 0 and returns an empty string.
    const int length = static_cast<int>(text.size());
    int size = WideCharToMultiByte(CP_ACP, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string bytes(size, '\0');
    if (WideCharToMultiByte(CP_ACP, 0, text.data(), length, bytes.data(), size, nullptr, nullptr) !=
        size)
        return {};
    return bytes;
}

} // namespace

std::wstring StateFilePath()
{
    wchar_t module[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, module, ARRAYSIZE(module));
    // A path that does not fit makes GetModuleFileNameW return the full buffer size, so a cut path
    // is refused here and the bare name, relative to the current folder, is used.
    if (length == 0 || length >= ARRAYSIZE(module))
        return L"Trunvo.sys";
    std::wstring path(module, length);
    return path.substr(0, path.rfind(L'\\') + 1) + L"Trunvo.sys";
}

void ReadConditionFields(const std::string &bytes, SyncOptions &options)
{
    std::wstring calendar;
    std::wstring *fields[] = {&options.dateFrom, &options.dateTo, &options.days,
                              &options.backupDays, &calendar};
    for (std::wstring *field : fields)
        field->clear();
    options.dayCalendar = false;
    if (bytes.size() <= 2)
        return;
    size_t field = 0;
    for (unsigned char byte : bytes) {
        // The first control or non-ASCII byte ends the reading, so a line break closes the list
        // and later lines are ignored.
        if (byte < 0x20 || byte > 0x7F)
            break;
        // "20240101,20240131,90,,1" leaves backupDays empty and puts "1" in calendar; anything
        // after a fifth comma is dropped.
        if (byte == ',')
            ++field;
        else if (field < std::size(fields))
            *fields[field] += static_cast<wchar_t>(byte);
    }
    options.dayCalendar = calendar == L"1";
}

void LoadConditions(const std::wstring &stateFile, SyncOptions &options)
{
    if (GetFileAttributesW(stateFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        // CREATE_NEW fails if the file has appeared since the check, so content written meanwhile
        // is not truncated.
        HANDLE created = CreateFileW(stateFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE)
            CloseHandle(created);
        return;
    }
    std::string bytes(kStateFileBytes, '\0');
    DWORD read = 0;
    HANDLE file = CreateFileW(stateFile.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        // A failed open or read leaves read at 0, and the empty bytes then clear the fields
        // instead of keeping the old values.
        if (!ReadFile(file, bytes.data(), kStateFileBytes, &read, nullptr))
            read = 0;
        CloseHandle(file);
    }
    bytes.resize(read);
    ReadConditionFields(bytes, options);
}

bool SaveConditions(const std::wstring &stateFile, const SyncOptions &options)
{
    std::wstring text = options.dateFrom + L"," + options.dateTo + L"," + options.days;
    // The comma is written even for an empty backupDays when dayCalendar is set, which keeps the
    // "1" in fifth place.
    if (!options.backupDays.empty() || options.dayCalendar)
        text += L"," + options.backupDays;
    if (options.dayCalendar)
        text += L",1";
    std::string line = ToAnsi(text);
    return ReplaceWholeFile(stateFile.c_str(), line.data(), line.size()) == ERROR_SUCCESS;
}
