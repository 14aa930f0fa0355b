// The platform's floor under a pass that copies every file: what the platform charges for
// listing a folder of day files, reading each file and creating its copy in another folder,
// written and stamped with the source's time, with nothing of the synchroniser's in between.
//   file_floor <source folder> <target folder> [moved]
// With "moved" each copy is written under a temporary name and then moved to its own, as a
// write that leaves no cut file has to be. Prints the number of files and the seconds taken.
#include "bench_clock.h"
#include "stamped_file.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ReadWhole(const std::wstring &path, std::string *bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    char buffer[65536];
    DWORD read = 0;
    bytes->clear();
    bool ok = true;
    while ((ok = ReadFile(file, buffer, sizeof(buffer), &read, nullptr) != FALSE) && read > 0)
        bytes->append(buffer, read);
    return CloseHandle(file) && ok;
}

} // namespace

bool CreateMoved(const std::wstring &folder, const std::wstring &name, const std::string &bytes,
                 const FILETIME &written)
{
    const std::wstring temporary = folder + L"\\~floor.tmp";
    return CreateStampedFile(temporary, bytes, written) &&
           MoveFileExW(temporary.c_str(), (folder + L"\\" + name).c_str(), 0);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 3 && !(argc == 4 && lstrcmpW(argv[3], L"moved") == 0)) {
        fwprintf(stderr, L"usage: file_floor <source folder> <target folder> [moved]\n");
        return 2;
    }
    const std::wstring source = argv[1], target = argv[2];
    const bool moved = argc == 4;
    const double start = Seconds();
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((source + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return 1;
    std::vector<WIN32_FIND_DATAW> files;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            files.push_back(found);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    std::string bytes;
    for (const WIN32_FIND_DATAW &file : files) {
        const bool copied =
            ReadWhole(source + L"\\" + file.cFileName, &bytes) &&
            (moved ? CreateMoved(target, file.cFileName, bytes, file.ftLastWriteTime)
                   : CreateStampedFile(target + L"\\" + file.cFileName, bytes, file.ftLastWriteTime));
        if (!copied) {
            fwprintf(stderr, L"cannot copy %ls\n", file.cFileName);
            return 1;
        }
    }
    wprintf(L"files %zu seconds %.3f\n", files.size(), Seconds() - start);
    return 0;
}
