/*
 * Carries out one side's file work through the table of calls given to FileSide. ReadWhole takes a
 * file in by chunks, while ReplaceWhole runs CreateTemporary, WriteAndClose, the caller's check
 * and a move, so the target's name is not given to half-written bytes. The steps report through
 * the thread's last error, which must be read before a further call can change it. FailureOf turns
 * such an error into a reason, and RemoveLeftovers clears temporary files that an ended run could
 * not delete itself.
 */
#include "file_side.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr int kTemporaryNameTries = 16;

// ERROR_CANCELLED comes from a ChunkCheck that said no, and kErrorTargetChanged is no system error
// but one a MoveCheck can return. NotAllowed is only a first answer for ERROR_ACCESS_DENIED, which
// FailureOf looks into further.
FailureReason ReasonOfError(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FailureReason::DiskFull;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FailureReason::InUse;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_NAME: return FailureReason::NotAllowed;
    case ERROR_FILENAME_EXCED_RANGE: return FailureReason::PathTooLong;
    case ERROR_NOT_CONNECTED: return FailureReason::NotConnected;
    case ERROR_CANCELLED: return FailureReason::Stopped;
    case kErrorTargetChanged: return FailureReason::Changed;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return FailureReason::NotFound;
    }
    return FailureReason::Other;
}

} // namespace

DWORD LastErrorOr(DWORD fallback)
{
    DWORD error = GetLastError();
    // A failed call may leave no error behind; the fallback then keeps the failure from being
    // returned as ERROR_SUCCESS.
    return error != ERROR_SUCCESS ? error : fallback;
}

bool IsMissingError(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_NO_MORE_FILES;
}

bool FileSide::Exists(const std::wstring &path)
{
    // Any error that does not plainly mean "missing", such as a refusal, counts as existing, so a
    // path that cannot be looked at is not taken for a free one.
    return Attributes(path) != INVALID_FILE_ATTRIBUTES || !IsMissingError(GetLastError());
}

bool FileSide::Lists(const std::wstring &folder, const std::wstring &name)
{
    // The comparison below is exact, case included. A failed listing has no entries and so gives
    // false as well.
    const std::vector<ListedFile> files = List(folder + L"\\*");
    return std::any_of(files.begin(), files.end(),
                       [&](const ListedFile &file) { return file.name == name; });
}

HANDLE FileSide::OpenSource(const std::wstring &path)
{
    // Sharing for reading only keeps writers out while the file is read; a program that already
    // has it open for writing makes this open fail.
    return calls.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool FileSide::Read(HANDLE file, void *buffer, DWORD size, DWORD *read)
{
    return calls.readFile(file, buffer, size, read, nullptr) != FALSE;
}

bool FileSide::Write(HANDLE file, const void *buffer, DWORD size, DWORD *written)
{
    return calls.writeFile(file, buffer, size, written, nullptr) != FALSE;
}

bool FileSide::SetTimes(HANDLE file, const FILETIME &utc)
{
    return calls.setFileTime(file, &utc, &utc, &utc) != FALSE;
}

bool FileSide::Close(HANDLE file)
{
    return calls.closeHandle(file) != FALSE;
}

bool FileSide::Delete(const std::wstring &path)
{
    return calls.deleteFile(path.c_str()) != FALSE;
}

bool FileSide::CreateFolder(const std::wstring &path)
{
    return calls.createDirectory(path.c_str(), nullptr) != FALSE;
}

DWORD FileSide::ReadWhole(const std::wstring &path, std::string *bytes, const ChunkCheck &goOn)
{
    // Bytes read before an error or a stop remain in the string, so the content counts only when
    // ERROR_SUCCESS is returned.
    bytes->clear();
    HANDLE source = OpenSource(path);
    if (source == INVALID_HANDLE_VALUE)
        return LastErrorOr(ERROR_OPEN_FAILED);
    DWORD error = ERROR_SUCCESS;
    for (;;) {
        if (!goOn()) {
            error = ERROR_CANCELLED;
            break;
        }
        char buffer[kChunkBytes];
        DWORD read = 0;
        if (!Read(source, buffer, kChunkBytes, &read)) {
            error = LastErrorOr(ERROR_READ_FAULT);
            break;
        }
        bytes->append(buffer, read);
        // A chunk that comes back short marks the end. A file of 600 bytes takes reads of 256, 256
        // and 88; one of 512 needs a third read that gives 0.
        if (read < kChunkBytes)
            break;
    }
    Close(source);
    return error;
}

std::wstring TemporaryFolder(const std::wstring &dayFolder)
{
    return dayFolder + L"\\" + kTemporaryFolderName;
}

// The folder is made on the first copy that needs it rather than looked for before each.
HANDLE FileSide::CreateTemporary(const std::wstring &path, std::wstring *temporary)
{
    // The path needs a backslash: "\Days\a.txt" gives "\Days\Trunvo-temp", but without one the
    // whole path would be taken for the folder.
    const std::wstring folder = TemporaryFolder(path.substr(0, path.rfind(L'\\')));
    HANDLE file = CreateTemporaryIn(folder, temporary);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PATH_NOT_FOUND)
        return file;
    // Without the day folder this fails with ERROR_PATH_NOT_FOUND, as the copy itself would.
    if (!CreateFolder(folder) && GetLastError() != ERROR_ALREADY_EXISTS)
        return INVALID_HANDLE_VALUE;
    // The folder now stands, whether made here or by someone else in the meantime, so the name is
    // tried once more.
    return CreateTemporaryIn(folder, temporary);
}

HANDLE FileSide::CreateTemporaryIn(const std::wstring &folder, std::wstring *temporary)
{
    // Mixing the tick count with the process id makes it unlikely that two runs start at the same
    // number.
    unsigned int number = (GetTickCount() ^ GetCurrentProcessId()) & 0xFFFF;
    for (int tries = 0; tries < kTemporaryNameTries; ++tries, ++number) {
        wchar_t name[16];
        // Backslash, prefix, four digits and ".tmp" make 12 characters, 13 with the terminator, so
        // a longer prefix must be checked against the buffer. The mask makes FFFF go on to 0000.
        swprintf(name, std::size(name), L"\\%ls%04X.tmp", kTemporaryPrefix, number & 0xFFFF);
        *temporary = folder + name;
        // CREATE_NEW never opens a file that is already there, and the share mode of 0 is what
        // keeps RemoveTemporariesIn away from a file still being written.
        HANDLE file = calls.createFile(temporary->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another number; any other error would meet the next name too.
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Takes over the handle: it is closed on every path, and the first error is the one returned.
// Empty bytes skip the loop, yet the file is still committed and stamped.
DWORD FileSide::WriteAndClose(HANDLE file, const std::string &bytes, const FILETIME &utc,
                              const ChunkCheck &goOn)
{
    DWORD error = ERROR_SUCCESS;
    for (size_t done = 0; done < bytes.size() && error == ERROR_SUCCESS;) {
        if (!goOn()) {
            error = ERROR_CANCELLED;
            break;
        }
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(kChunkBytes, bytes.size() - done));
        DWORD written = 0;
        // A write that succeeds but takes fewer bytes than asked is a failure too; with no error
        // set it is reported as a full disk.
        if (!Write(file, bytes.data() + done, chunk, &written) || written != chunk)
            error = LastErrorOr(ERROR_DISK_FULL);
        done += written;
    }
    // Committed before the caller moves the file, so that the name does not pass to bytes not yet
    // in storage.
    if (error == ERROR_SUCCESS && calls.flushFile && !calls.flushFile(file))
        error = LastErrorOr(ERROR_WRITE_FAULT);
    // Later passes compare these times, so a file that cannot be stamped counts as not written.
    if (error == ERROR_SUCCESS && !SetTimes(file, utc))
        error = LastErrorOr(ERROR_WRITE_FAULT);
    // Close stands first in the condition so that it runs even after an error. Its own failure
    // matters because a side without flushFile commits here.
    if (!Close(file) && error == ERROR_SUCCESS)
        error = LastErrorOr(ERROR_WRITE_FAULT);
    return error;
}

DWORD FileSide::ReplaceWhole(const std::wstring &path, const std::string &bytes,
                             const FILETIME &utc, ReplaceTarget target, const ChunkCheck &goOn,
                             const MoveCheck &beforeMove)
{
    std::wstring temporary;
    HANDLE file = CreateTemporary(path, &temporary);
    if (file == INVALID_HANDLE_VALUE)
        return LastErrorOr(ERROR_WRITE_FAULT);
    DWORD error = WriteAndClose(file, bytes, utc, goOn);
    // Asked after the slow writing rather than before it, which leaves little time for the target
    // to change between check and move.
    if (error == ERROR_SUCCESS && beforeMove)
        error = beforeMove();
    const DWORD flags = target == ReplaceTarget::anyFile ? MOVEFILE_REPLACE_EXISTING : 0;
    // Without the replace flag a taken name makes the move fail. Both codes for that are brought
    // down to ERROR_FILE_EXISTS, the one callers are promised.
    if (error == ERROR_SUCCESS && !calls.moveFile(temporary.c_str(), path.c_str(), flags)) {
        error = LastErrorOr(ERROR_WRITE_FAULT);
        if (error == ERROR_ALREADY_EXISTS)
            error = ERROR_FILE_EXISTS;
    }
    // The error is already saved, so whatever Delete leaves as last error cannot replace it.
    if (error != ERROR_SUCCESS)
        Delete(temporary);
    return error;
}

// The day folder itself still holds what runs that wrote their temporary files there left.
void FileSide::RemoveLeftovers(const std::wstring &folder)
{
    RemoveTemporariesIn(folder);
    RemoveTemporariesIn(TemporaryFolder(folder));
}

void FileSide::RemoveTemporariesIn(const std::wstring &folder)
{
    const std::wstring base = folder + L"\\";
    // The wildcard also matches names such as "~tvnotes.tmp", hence the second test on each name.
    for (const ListedFile &file : List(base + kTemporaryPrefix + L"*.tmp")) {
        // A temporary file still being written is open without sharing, so it is not deleted.
        if (!(file.attributes & FILE_ATTRIBUTE_DIRECTORY) &&
            IsReplacementTemporaryName(file.name, kTemporaryPrefix))
            Delete(base + file.name);
    }
}

// Refusals of a file that exists are told apart by looking at it: read-only, or held open by
// another program (which an open sharing everything still runs into).
CopyFailure FileSide::FailureOf(const std::wstring &path, DWORD error)
{
    CopyFailure failure{side, path, ReasonOfError(error), error, false, {}, {}};
    if (error != ERROR_ACCESS_DENIED)
        return failure;
    // If the attributes cannot be read either, the probe below still gets its chance to explain
    // the refusal.
    DWORD attributes = Attributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        failure.reason = FailureReason::ReadOnly;
        return failure;
    }
    // Opens an existing file for reading only, so the probe changes nothing. An outcome other than
    // a sharing violation leaves NotAllowed standing, and the failure keeps the first error code
    // throughout.
    HANDLE probe = calls.createFile(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE)
        Close(probe);
    else if (GetLastError() == ERROR_SHARING_VIOLATION)
        failure.reason = FailureReason::InUse;
    return failure;
}
