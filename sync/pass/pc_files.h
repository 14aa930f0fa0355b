#pragma once
#include "file_side.h"

// The PC's own file system. What it writes is committed to storage before it takes its name.
class PcFiles : public FileSide {
public:
    PcFiles();
    std::vector<ListedFile> List(const std::wstring &pattern) override;
    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override;
    DWORD Attributes(const std::wstring &path) override;
};
