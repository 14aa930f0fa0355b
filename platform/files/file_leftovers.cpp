/*
 * Removes temporary files that earlier runs left in a folder. The folder search gives candidates,
 * and a file goes only if it is a plain file, its name fits the exact pattern, it was last written
 * before this process started and no other program holds it open. Whatever fails a test is left in
 * place and not counted.
 */
#include "file_replace.h"

#include <cwctype>
#include <string>

namespace {

constexpr std::wstring_view kTemporaryExtension = L".tmp";
constexpr size_t kMostNumberDigits = 4;

bool SameLetters(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::towlower(a[i]) != std::towlower(b[i]))
            return false;
    }
    return true;
}

bool ProcessStart(FILETIME *started)
{
    FILETIME exited, kernel, user;
    return GetProcessTimes(GetCurrentProcess(), started, &exited, &kernel, &user) != FALSE;
}

bool Before(const FILETIME &a, const FILETIME &b)
{
    return CompareFileTime(&a, &b) < 0;
}

// Deleted through a handle that no other may share, so that a file some program holds open is
// left alone; the link itself is opened, never what it points to.
bool DeleteIfNotOpen(const std::wstring &path)
{
    HANDLE file = CreateFileW(path.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                              FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    return CloseHandle(file) != FALSE;
}

} // namespace

bool IsReplacementTemporaryName(std::wstring_view name, std::wstring_view prefix)
{
    // The length test keeps the substr calls in range and demands at least one digit. With the
    // prefix "abc", "abc1F.tmp" passes, while "abc.tmp" and "abc12345.tmp" do not.
    if (name.size() <= prefix.size() + kTemporaryExtension.size() ||
        !SameLetters(name.substr(0, prefix.size()), prefix) ||
        !SameLetters(name.substr(name.size() - kTemporaryExtension.size()), kTemporaryExtension))
        return false;
    std::wstring_view number =
        name.substr(prefix.size(), name.size() - prefix.size() - kTemporaryExtension.size());
    if (number.size() > kMostNumberDigits)
        return false;
    for (wchar_t c : number) {
        if (!std::iswxdigit(c))
            return false;
    }
    return true;
}

int RemoveLeftoverReplacements(const wchar_t *folder)
{
    FILETIME started;
    // Without the start time, this run's own files could not be told from leftovers, so nothing is
    // removed.
    if (!ProcessStart(&started))
        return 0;
    const std::wstring base = std::wstring(folder) + L"\\";
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((base + kReplacementPrefix + L"*.tmp").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        const bool plainFile =
            !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
        // The name is checked again because the search pattern accepts any text between prefix and
        // extension. The deletion stands last, so it is tried only on files that passed the other
        // tests.
        if (plainFile && IsReplacementTemporaryName(found.cFileName) &&
            Before(found.ftLastWriteTime, started) && DeleteIfNotOpen(base + found.cFileName))
            ++removed;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return removed;
}
