/*
 * Moves bytes between memory and the start of existing files. Reading and overwriting share one
 * pattern: open the path, loop until the transfer is complete, then close. A failed open is
 * reported apart from later failures, and success also requires that the close worked. On early
 * exits the handle's destructor does the closing.
 */
#include "file_bytes.h"

#include <algorithm>

namespace {

// Closes the handle when the scope ends; Close reports whether closing worked.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    bool Opened() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle; }
    // Marks the handle invalid after one attempt, so the destructor's later call does not close it
    // twice.
    bool Close()
    {
        if (!Opened())
            return true;
        bool closed = CloseHandle(handle) != FALSE;
        handle = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle;
};

HANDLE OpenExisting(const std::wstring &path, DWORD access)
{
    return CreateFileW(path.c_str(), access, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool ReadUpTo(HANDLE file, size_t limit, std::string *bytes)
{
    bytes->clear();
    char chunk[4096];
    while (bytes->size() < limit) {
        // The last request shrinks to what the limit leaves: for 5000, a read of 4096 is followed
        // by one of 904.
        DWORD wanted = static_cast<DWORD>(std::min(sizeof chunk, limit - bytes->size()));
        DWORD got = 0;
        if (!ReadFile(file, chunk, wanted, &got, nullptr))
            return false;
        // A successful read of zero bytes means end of file, so a file shorter than the limit is
        // no failure.
        if (got == 0)
            break;
        bytes->append(chunk, got);
    }
    return true;
}

bool WriteAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        DWORD written = 0;
        DWORD size = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1 << 20));
        // A write that moves nothing counts as failure, since the loop would otherwise never end.
        if (!WriteFile(file, bytes.data(), size, &written, nullptr) || written == 0)
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

FileResult ReadWithLimit(const std::wstring &path, size_t limit, std::string *bytes)
{
    FileHandle file(OpenExisting(path, GENERIC_READ));
    if (!file.Opened())
        return FileResult::NotOpened;
    bool read = ReadUpTo(file.Get(), limit, bytes);
    // After a failed read, bytes may hold the part read so far.
    return read && file.Close() ? FileResult::Done : FileResult::Failed;
}

}  // namespace

FileResult ReadWholeFile(const std::wstring &path, std::string *bytes)
{
    return ReadWithLimit(path, std::string().max_size(), bytes);
}

FileResult ReadFileHead(const std::wstring &path, size_t limit, std::string *bytes)
{
    return ReadWithLimit(path, limit, bytes);
}

FileResult OverwriteFileStart(const std::wstring &path, std::string_view bytes)
{
    FileHandle file(OpenExisting(path, GENERIC_READ | GENERIC_WRITE));
    if (!file.Opened())
        return FileResult::NotOpened;
    bool written = WriteAll(file.Get(), bytes);
    return written && file.Close() ? FileResult::Done : FileResult::Failed;
}
