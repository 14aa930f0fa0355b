#pragma once
#include "file_side.h"

// The connected device's file system, over the remote file API.
class DeviceFiles : public FileSide {
public:
    DeviceFiles();
    std::vector<ListedFile> List(const std::wstring &pattern) override;
    // Both open the file for reading and writing without sharing, so a file that is read-only
    // or held open on the device counts as missing.
    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override;
    bool CountsAsPresent(const std::wstring &path) override;
};
