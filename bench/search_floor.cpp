// The platform's floor for the string search: the bare loop over the same files, with no
// matching, no window and no output. It lists the files of a folder that fit a mask and, as
// asked, also opens and closes them, and also reads them in 64 KB pieces:
//   search_floor list|open|read <folder> <mask> <figures file>
// It writes the milliseconds of one loop into the figures file.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

enum class Work { List, Open, Read };

double Milliseconds()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000 / static_cast<double>(frequency.QuadPart);
}

void ReadToEnd(HANDLE file)
{
    static char buffer[64 * 1024];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    }
}

void Loop(const std::wstring &folder, const wchar_t *mask, Work work)
{
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((folder + L"\\" + mask).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return;
    do {
        if (work == Work::List || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        HANDLE file = CreateFileW((folder + L"\\" + entry.cFileName).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        if (work == Work::Read)
            ReadToEnd(file);
        CloseHandle(file);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    if (argc != 5)
        return 2;
    Work work = wcscmp(argv[1], L"list") == 0 ? Work::List
                : wcscmp(argv[1], L"open") == 0 ? Work::Open
                                                : Work::Read;
    double start = Milliseconds();
    Loop(argv[2], argv[3], work);
    double elapsed = Milliseconds() - start;
    FILE *figures = _wfopen(argv[4], L"w");
    if (!figures)
        return 1;
    std::fprintf(figures, "%.3f\n", elapsed);
    return std::fclose(figures) == 0 ? 0 : 1;
}
