#pragma once
#include "file_side.h"

// The PC's own file system.
class PcFiles : public FileSide {
public:
    std::vector<ListedFile> List(const std::wstring &pattern) override;
    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override;
    HANDLE OpenSource(const std::wstring &path) override;
    HANDLE CreateTarget(const std::wstring &path) override;
    bool Read(HANDLE file, void *buffer, DWORD size, DWORD *read) override;
    bool Write(HANDLE file, const void *buffer, DWORD size, DWORD *written) override;
    bool SetTimes(HANDLE file, const FILETIME &utc) override;
    bool Close(HANDLE file) override;
    bool Delete(const std::wstring &path) override;
    bool CreateFolder(const std::wstring &path) override;
};
