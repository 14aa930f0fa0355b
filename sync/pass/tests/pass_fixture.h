#pragma once
#include "backup_names.h"
#include "device_clock.h"
#include "engine_fixture.h"
#include "pass.h"

#include <set>

inline const std::wstring kRecordFolder = kEngineScratch + L"\\program";

// Every file under a folder, at any depth.
inline void CollectContents(const std::wstring &folder, std::set<std::string> *contents)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        std::string bytes;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            CollectContents(folder + L"\\" + name, contents);
        else if (ReadFileBytes(folder + L"\\" + name, &bytes))
            contents->insert(bytes);
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

// The local time this many seconds from the PC's clock now.
inline SYSTEMTIME PcTimeFromNow(LONGLONG seconds)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER ticks{{now.dwLowDateTime, now.dwHighDateTime}};
    ticks.QuadPart += seconds * 10000000LL;
    const FILETIME then{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utc, local;
    FileTimeToSystemTime(&then, &utc);
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    return local;
}

// Passes over the engine's PC folder and device, with the record kept in a program folder of
// their own.
class PassTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(CreateFolderPath(kRecordFolder));
        options.recordFolder = kRecordFolder;
    }
    void TearDown() override
    {
        SetDeviceClock(nullptr);
        engine.SetProgress(nullptr);
        EngineTest::TearDown();
    }

    // One whole pass; a copy stopped on request does not end it.
    PassSummary Pass()
    {
        NoPassView view;
        SyncPass pass(engine, options, view);
        pass.Start();
        while (pass.Run(true) != SyncPass::Stop::End)
            pass.StartCopying();
        return pass.Summary();
    }
    static int Copies(const PassSummary &summary)
    {
        return summary.toDevice + summary.toPc + summary.deleted;
    }
    static bool Says(const PassSummary &summary, const std::wstring &text)
    {
        return SummaryText(summary).find(text) != std::wstring::npos;
    }
    static std::wstring RecordPath()
    {
        const std::vector<std::wstring> names = FileNamesIn(kRecordFolder);
        return names.size() == 1 ? kRecordFolder + L"\\" + names[0] : std::wstring();
    }
    // What every file on both sides and in the backup folder holds.
    static std::set<std::string> EveryContent()
    {
        std::set<std::string> contents;
        CollectContents(kPcFolder, &contents);
        CollectContents(kDeviceRoot + kDeviceFolder, &contents);
        return contents;
    }
    static std::wstring TimeText(const SYSTEMTIME &local) { return TimeTextOf(local); }
};
