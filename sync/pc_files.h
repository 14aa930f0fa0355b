#pragma once
#include "file_side.h"

// The PC's own file system.
class PcFiles : public FileSide {
public:
    PcFiles();
    std::vector<ListedFile> List(const std::wstring &pattern) override;
    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override;
    bool Exists(const std::wstring &path) override;
    // Through the suite's whole-file replacement, then stamped with the time.
    DWORD ReplaceWhole(const std::wstring &path, const std::string &bytes, const FILETIME &utc,
                       ReplaceTarget target) override;
};
