/*
 * Lists, reads, writes and replaces files on the connected device through the Peg calls.
 * ReplaceWhole is the way whole contents get there: it creates either the target itself or,
 * through CreateTemporary, a neighbouring file, lets WriteAndClose fill and stamp it, and moves a
 * temporary file over the target only when all of that succeeded. Errors travel back as codes,
 * with ERROR_SUCCESS meaning that each step worked.
 */
#include "device_files.h"
#include "rapi.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kTemporaryNameTries = 16;

HANDLE OpenToReadTime(const std::wstring &path)
{
    return PegCreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE CreateNew(const std::wstring &path)
{
    return PegCreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A failed step may leave no error code behind; the fallback keeps such a failure from being
// returned as ERROR_SUCCESS.
DWORD LastErrorOr(DWORD fallback)
{
    DWORD error = GetLastError();
    return error != ERROR_SUCCESS ? error : fallback;
}

// FileSide keeps only a reference to this table, so it must outlive every DeviceFiles object; at
// namespace scope it does.
const FileCalls kDeviceCalls = {PegCreateFile,  PegReadFile,   PegWriteFile,      PegSetFileTime,
                                PegCloseHandle, PegDeleteFile, PegCreateDirectory};

} // namespace

DeviceFiles::DeviceFiles() : FileSide(kDeviceCalls) {}

std::vector<ListedFile> DeviceFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back({found.cFileName, found.dwFileAttributes, found.ftLastWriteTime});
    } while (PegFindNextFile(find, &found));
    PegFindClose(find);
    return files;
}

bool DeviceFiles::LastWriteTime(const std::wstring &path, FILETIME *utc)
{
    HANDLE file = OpenToReadTime(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool read = PegGetFileTime(file, nullptr, nullptr, utc) != FALSE;
    PegCloseHandle(file);
    return read;
}

bool DeviceFiles::Exists(const std::wstring &path)
{
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(path.c_str(), &found);
    // Only these three codes mean that nothing stands there. Any other failure of the listing
    // counts as an existing file, so a caller never takes an unanswered question for a free path.
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND &&
               GetLastError() != ERROR_NO_MORE_FILES;
    PegFindClose(find);
    return true;
}

DWORD DeviceFiles::WriteAndClose(HANDLE file, const std::string &bytes, const FILETIME &utc)
{
    DWORD error = ERROR_SUCCESS;
    for (size_t done = 0; done < bytes.size() && error == ERROR_SUCCESS;) {
        // 600 bytes go out as 256, 256 and 88. Empty contents skip the loop and leave an empty
        // file that is still stamped.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(kChunkBytes, bytes.size() - done));
        DWORD written = 0;
        if (!Write(file, bytes.data() + done, chunk, &written) || written != chunk)
            error = LastErrorOr(ERROR_WRITE_FAULT);
        done += written;
    }
    if (error == ERROR_SUCCESS && !SetTimes(file, utc))
        error = LastErrorOr(ERROR_WRITE_FAULT);
    // The handle is closed even after a failed write, but a failing close is reported only when no
    // earlier error would be hidden by it.
    if (!Close(file) && error == ERROR_SUCCESS)
        error = LastErrorOr(ERROR_WRITE_FAULT);
    return error;
}

HANDLE DeviceFiles::CreateTemporary(const std::wstring &path, std::wstring *temporary)
{
    // The temporary file shares the target's folder, so the later move stays within it. A path
    // without a backslash gives npos + 1 = 0 and so an empty folder part.
    const std::wstring folder = path.substr(0, path.rfind(L'\\') + 1);
    unsigned int number = (GetTickCount() ^ GetCurrentProcessId()) & 0xFFFF;
    for (int tries = 0; tries < kTemporaryNameTries; ++tries, ++number) {
        wchar_t name[16];
        // Counting up can leave the 16-bit range: after FFFF comes 10000, which the mask turns
        // into 0000, keeping four digits.
        swprintf(name, std::size(name), L"~vm%04X.tmp", number & 0xFFFF);
        *temporary = folder + name;
        HANDLE file = CreateNew(*temporary);
        // Only a name already taken is worth another number; any other error would meet the next
        // name too and is left for the caller to read.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

DWORD DeviceFiles::ReplaceWhole(const std::wstring &path, const std::string &bytes,
                                const FILETIME &utc, ReplaceTarget target)
{
    if (target == ReplaceTarget::newFile) {
        HANDLE file = CreateNew(path);
        if (file == INVALID_HANDLE_VALUE)
            return LastErrorOr(ERROR_WRITE_FAULT);
        DWORD error = WriteAndClose(file, bytes, utc);
        if (error != ERROR_SUCCESS)
            Delete(path); // only what this call created
        return error;
    }
    std::wstring temporary;
    HANDLE file = CreateTemporary(path, &temporary);
    if (file == INVALID_HANDLE_VALUE)
        return LastErrorOr(ERROR_WRITE_FAULT);
    DWORD error = WriteAndClose(file, bytes, utc);
    // Until this move the old file is untouched. The error is fetched before Delete below, whose
    // own call could change the last error.
    if (error == ERROR_SUCCESS &&
        !PegMoveFileEx(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        error = LastErrorOr(ERROR_WRITE_FAULT);
    if (error != ERROR_SUCCESS)
        Delete(temporary);
    return error;
}
