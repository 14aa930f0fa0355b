#pragma once
#include "file_side.h"

// The connected device's file system, over the remote file API.
class DeviceFiles : public FileSide {
public:
    DeviceFiles();
    std::vector<ListedFile> List(const std::wstring &pattern) override;
    // Opens the file for reading and writing without sharing, so a file that is read-only or
    // held open on the device does not count as present.
    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override;
    // Found by listing, which also sees a file held open.
    DWORD Attributes(const std::wstring &path) override;
};
