/*
 * Wraps a file side so that a test can make chosen calls fail and see which files were touched.
 * Each override either sets the last error and fails, or passes the call on to Base. A call that
 * names the base class, as the fixture's Times does, skips both the faults and the records.
 */
#pragma once
#include "device_files.h"
#include "pc_files.h"

#include <string>
#include <vector>

// A side whose reads, writes, opens or time reads fail on purpose.
template <class Base>
class Faulty : public Base {
public:
    // Counting down from -1 moves away from 0, so by default no read fails.
    int readsBeforeFailure = -1;
    size_t bytesBeforeWriteFailure = SIZE_MAX;
    int timeReadsFailing = 0;
    DWORD timeReadError = ERROR_SHARING_VIOLATION;
    bool sourceOpens = true;

    std::vector<std::wstring> timeReads;
    int sourcesOpened = 0;

    bool LastWriteTime(const std::wstring &path, FILETIME *utc) override
    {
        // Recorded before the fault is applied, so failing reads are listed too.
        timeReads.push_back(path);
        if (timeReadsFailing > 0) {
            --timeReadsFailing;
            SetLastError(timeReadError);
            return false;
        }
        return Base::LastWriteTime(path, utc);
    }
    bool Write(HANDLE file, const void *buffer, DWORD size, DWORD *written) override
    {
        // The limit is what is left: with 300, a write of 256 leaves 44 and a second one fails
        // whole.
        if (size > bytesBeforeWriteFailure) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytesBeforeWriteFailure -= size;
        return Base::Write(file, buffer, size, written);
    }
    HANDLE OpenSource(const std::wstring &path) override
    {
        ++sourcesOpened;
        if (sourceOpens)
            return Base::OpenSource(path);
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    bool Read(HANDLE file, void *buffer, DWORD size, DWORD *read) override
    {
        // Zero is not counted down further, so later reads fail as well.
        if (readsBeforeFailure == 0) {
            SetLastError(ERROR_READ_FAULT);
            return false;
        }
        --readsBeforeFailure;
        return Base::Read(file, buffer, size, read);
    }
};

using FaultyDevice = Faulty<DeviceFiles>;
using FaultyPc = Faulty<PcFiles>;
