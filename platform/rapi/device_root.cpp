/*
 * Maps device paths to host paths below one root folder and finds out where a host path really
 * leads. MapDevicePath works on the text alone and never looks at the disk, so it cannot notice
 * links. For that, a caller passes the root and the mapped path through ResolvedLocation and
 * compares the results with LocationInside. Both sides must come from ResolvedLocation, because
 * its names have the system's object form, not the drive-letter form.
 */
#include "device_root.h"
#include "rapi.h"

#include <windows.h>
#include <winternl.h>
#include <ntstatus.h>

#include <cstddef>
#include <cwctype>
#include <vector>

namespace {

// The host's long-path form of a full path: "\\?\C:\..." or "\\?\UNC\server\...".
std::wstring LongPathOf(const std::wstring &fullPath)
{
    // Checked first, because this prefix also begins with the two backslashes of a network path.
    // "\\server\share" becomes "\\?\UNC\server\share".
    if (fullPath.rfind(L"\\\\?\\", 0) == 0)
        return fullPath;
    if (fullPath.rfind(L"\\\\", 0) == 0)
        return L"\\\\?\\UNC\\" + fullPath.substr(2);
    return L"\\\\?\\" + fullPath;
}

bool Refuse(DWORD error)
{
    SetLastError(error);
    return false;
}

} // namespace

std::wstring ReadDeviceRoot()
{
    wchar_t root[MAX_PATH];
    DWORD size = sizeof(root);
    // A value that is not a string, or is too long for the buffer, fails here and counts as no
    // setting.
    if (RegGetValueW(HKEY_CURRENT_USER, kRemoteDeviceKey, kRemoteDeviceRootValue, RRF_RT_REG_SZ,
                     nullptr, root, &size) != ERROR_SUCCESS)
        return {};
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(root, ARRAYSIZE(full), full, nullptr);
    // When the buffer is too small, GetFullPathNameW returns the size it needs, so a length at or
    // above the buffer's size means that nothing usable was written.
    if (root[0] == L'\0' || length == 0 || length >= ARRAYSIZE(full))
        return {};
    std::wstring folder(full, length);
    // Stops at three characters to keep the backslash of "C:\", since "C:" alone means the current
    // folder of that drive.
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return folder;
}

bool WriteDeviceRoot(const std::wstring &root)
{
    const DWORD bytes = static_cast<DWORD>((root.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRemoteDeviceKey, kRemoteDeviceRootValue, REG_SZ,
                           root.c_str(), bytes) == ERROR_SUCCESS;
}

// The host takes these names as devices whatever follows the first dot, and ignores blanks
// before that dot.
bool IsHostDeviceName(const std::wstring &part)
{
    // "nul .txt" is cut to "nul ", then "nul", and matches as "NUL". "COM10" does not match,
    // having five characters, nor does "COM0", whose digit is out of range.
    std::wstring base = part.substr(0, part.find(L'.'));
    while (!base.empty() && base.back() == L' ')
        base.pop_back();
    for (wchar_t &c : base)
        c = static_cast<wchar_t>(std::towupper(c));
    for (const wchar_t *name : {L"CON", L"PRN", L"AUX", L"NUL"}) {
        if (base == name)
            return true;
    }
    return base.size() == 4 && (base.rfind(L"COM", 0) == 0 || base.rfind(L"LPT", 0) == 0) &&
           base[3] >= L'1' && base[3] <= L'9';
}

bool MapDevicePath(const std::wstring &root, const std::wstring &devicePath,
                   std::wstring *hostPath)
{
    if (devicePath.size() > kLongestDevicePath)
        return Refuse(ERROR_FILENAME_EXCED_RANGE);
    // The host takes a long-path name literally, so "/" and "." must be resolved here. With root
    // "C:\dev", "\Windows/./a.txt" becomes "\\?\C:\dev\Windows\a.txt".
    std::wstring mapped = LongPathOf(root);
    if (mapped.back() == L'\\')
        mapped.pop_back();
    size_t start = 0;
    // Start may equal the size after a trailing separator, which gives one empty part that is
    // skipped. After the last part it is size + 1, which ends the loop.
    while (start <= devicePath.size()) {
        size_t end = devicePath.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = devicePath.size();
        std::wstring part = devicePath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == L".")
            continue;
        // A ".." is refused even where it would stay below the root. The output is written only on
        // success, so a refusal leaves it unchanged.
        if (part == L".." || part.find(L':') != std::wstring::npos)
            return Refuse(ERROR_ACCESS_DENIED);
        if (IsHostDeviceName(part))
            return Refuse(ERROR_INVALID_NAME);
        mapped += L'\\';
        mapped += part;
    }
    *hostPath = mapped;
    return true;
}

// The name comes from the object itself rather than from GetFinalPathNameByHandleW, which Wine
// gives only for names shorter than MAX_PATH.
std::wstring ResolvedLocation(const std::wstring &hostPath)
{
    // No access asked: a file held open elsewhere still shows where it is.
    HANDLE object = CreateFileW(hostPath.c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (object == INVALID_HANDLE_VALUE)
        return {};
    std::vector<std::byte> buffer(sizeof(UNICODE_STRING) + 2 * MAX_PATH * sizeof(wchar_t));
    ULONG needed = 0;
    NTSTATUS status = NtQueryObject(object, ObjectNameInformation, buffer.data(),
                                    static_cast<ULONG>(buffer.size()), &needed);
    // The name did not fit, so the query is repeated once with the size the system reported.
    if (status == STATUS_INFO_LENGTH_MISMATCH || status == STATUS_BUFFER_OVERFLOW) {
        buffer.resize(needed);
        status = NtQueryObject(object, ObjectNameInformation, buffer.data(),
                               static_cast<ULONG>(buffer.size()), &needed);
    }
    CloseHandle(object);
    if (!NT_SUCCESS(status))
        return {};
    // The structure and its characters both lie in the buffer, so the text is copied out before
    // the buffer goes. Length counts bytes, not characters.
    const auto *name = reinterpret_cast<const UNICODE_STRING *>(buffer.data());
    return std::wstring(name->Buffer, name->Length / sizeof(wchar_t));
}

bool LocationInside(const std::wstring &resolvedRoot, const std::wstring &location)
{
    // An empty string stands for a location that could not be resolved, and such a location never
    // counts as inside.
    if (resolvedRoot.empty() || location.size() < resolvedRoot.size())
        return false;
    const int rootLength = static_cast<int>(resolvedRoot.size());
    if (CompareStringOrdinal(resolvedRoot.c_str(), rootLength, location.c_str(), rootLength,
                             TRUE) != CSTR_EQUAL)
        return false;
    // An equal beginning is not enough: "\x\device" starts with "\x\dev" but is not in it, so a
    // backslash must follow, unless the root already ends with one.
    return location.size() == resolvedRoot.size() || location[resolvedRoot.size()] == L'\\' ||
           resolvedRoot.back() == L'\\';
}
