#pragma once
#include "device_root.h"
#include "device_testing.h"
#include "faulty_side.h"
#include "rapi.h"
#include "engine.h"
#include "time_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline const std::wstring kEngineScratch = L"C:\\tests\\trunvo-engine";
inline const std::wstring kPcFolder = kEngineScratch + L"\\pc";
inline const std::wstring kDeviceRoot = kEngineScratch + L"\\device";
inline const std::wstring kDeviceFolder = L"\\Voredod\\DailyData";

inline const SYSTEMTIME kOlder = MakeLocalTime(2002, 4, 3, 12, 30, 0);
inline const SYSTEMTIME kNewer = MakeLocalTime(2002, 4, 5, 18, 0, 1);

// What a failed copy says: its outcome, side, file and reason, and whether it failed for want
// of a backup.
inline void ExpectFailure(const CopyResult &result, Side side, const std::wstring &path,
                          FailureReason reason, bool backupFailed = false)
{
    EXPECT_EQ(result.outcome, CopyOutcome::Failed);
    EXPECT_EQ(result.failure.side, side);
    EXPECT_EQ(result.failure.path, path);
    EXPECT_EQ(result.failure.reason, reason);
    EXPECT_EQ(result.failure.backupFailed, backupFailed);
}

// A PC folder and a device with its day folder, reached over the remote file API, and an engine
// between them whose sides fail on request.
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        RemoveFolderTree(kEngineScratch);
        ASSERT_TRUE(CreateFolderPath(kPcFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + kDeviceFolder));
        ASSERT_TRUE(CreateFolderPath(kDeviceRoot + L"\\Windows"));
        ASSERT_TRUE(WriteDeviceRoot(kDeviceRoot));
        ASSERT_EQ(PegRapiInit(), S_OK);
        options.pcPattern = kPcFolder + L"\\*.d*";
        options.devicePattern = kDeviceFolder + L"\\*.d*";
    }
    void TearDown() override
    {
        PegRapiUninit();
        DeleteRegistryTree(HKEY_CURRENT_USER, kRemoteDeviceKey);
        RemoveFolderTree(kEngineScratch);
    }

    static std::wstring PcPath(const std::wstring &name) { return kPcFolder + L"\\" + name; }
    static std::wstring DevicePath(const std::wstring &name) { return kDeviceFolder + L"\\" + name; }
    static std::wstring DeviceHostPath(const std::wstring &name)
    {
        return kDeviceRoot + DevicePath(name);
    }

    static void PutPc(const std::wstring &name, std::string_view bytes, const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(PcPath(name), bytes));
        ASSERT_TRUE(SetLastWriteTime(PcPath(name), written));
    }
    static void PutDevice(const std::wstring &name, std::string_view bytes,
                          const SYSTEMTIME &written)
    {
        ASSERT_TRUE(WriteFileBytes(DeviceHostPath(name), bytes));
        ASSERT_TRUE(SetLastWriteTime(DeviceHostPath(name), written));
    }
    static std::string Bytes(const std::wstring &hostPath)
    {
        std::string bytes;
        return ReadFileBytes(hostPath, &bytes) ? bytes : std::string("<missing>");
    }
    static bool Exists(const std::wstring &hostPath)
    {
        return GetFileAttributesW(hostPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    static std::wstring TimeOf(const std::wstring &hostPath)
    {
        WIN32_FILE_ATTRIBUTE_DATA status;
        if (!GetFileAttributesExW(hostPath.c_str(), GetFileExInfoStandard, &status))
            return L"<missing>";
        return TimeTextOf(status.ftLastWriteTime);
    }

    // The two times as they stand, read afresh past the sides' faults; a device file held
    // open elsewhere reads as missing.
    FileTimes Times(const std::wstring &name)
    {
        FileTimes times;
        FILETIME written;
        if (pc.PcFiles::LastWriteTime(PcPath(name), &written))
            times.pc = TimeTextOf(written);
        if (device.DeviceFiles::LastWriteTime(DevicePath(name), &written))
            times.device = TimeTextOf(written);
        return times;
    }

    // One pass as the windows run it: every listed name that needs a copy is copied. Gives
    // the outcome of each copy.
    std::vector<CopyResult> RunPass(const std::wstring &threshold = L"0000 00/00")
    {
        std::vector<CopyResult> results;
        for (const ListedName &listed : engine.ListNames(options)) {
            FileTimes times = SyncEngine::ReadTimes(listed);
            if (NeedsCopy(times.pc, times.device, threshold))
                results.push_back(engine.CopyOne(PcPath(listed.name), DevicePath(listed.name), &listed));
        }
        return results;
    }
    CopyResult Copy(const std::wstring &name)
    {
        return engine.CopyOne(PcPath(name), DevicePath(name));
    }

    FaultyPc pc;
    FaultyDevice device;
    SyncEngine engine{pc, device};
    SyncOptions options;
};
