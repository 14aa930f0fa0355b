#pragma once
#include <windows.h>
#include <string>

// A new file with these bytes and this time (UTC), as any program makes one: created where
// nothing stands, written, stamped and closed.
inline bool CreateStampedFile(const std::wstring &path, const std::string &bytes,
                              const FILETIME &written)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
              done == bytes.size() && SetFileTime(file, &written, &written, &written);
    return CloseHandle(file) && ok;
}
