#pragma once
#include "file_side.h"

// The connected device's file system, over the remote file API.
class DeviceFiles : public FileSide {
public:
    DeviceFiles();
    std::vector<ListedFile> List(const std::wstring &pattern) override;
    // Opens the file for reading and writing without sharing, so a file that is read-only or
    // held open on the device counts as missing.
    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override;
    // Found by listing, which also sees a file held open.
    bool Exists(const std::wstring &path) override;
    // A new file is created where nothing stands and removed again when its writing fails; an
    // old one is replaced by a temporary file of its folder, written, stamped and then moved
    // over it.
    DWORD ReplaceWhole(const std::wstring &path, const std::string &bytes, const FILETIME &utc,
                       ReplaceTarget target) override;

private:
    // Writes the bytes in chunks and stamps the file; closes it in any case.
    DWORD WriteAndClose(HANDLE file, const std::string &bytes, const FILETIME &utc);
    // A new temporary file in the folder of path, named so that no day-file listing sees it.
    HANDLE CreateTemporary(const std::wstring &path, std::wstring *temporary);
};
