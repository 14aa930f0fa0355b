#pragma once
#include "file_side.h"
#include "sync_options.h"

#include <optional>
#include <string>
#include <vector>

// A name of the list, with the last-write time (UTC) that each side's listing gave for it.
struct ListedName {
    std::wstring name;
    std::optional<FILETIME> pcWritten;
    std::optional<FILETIME> deviceWritten;
};

// The two times of one name, as time texts; empty for a side where the file is missing.
struct FileTimes {
    std::wstring pc;
    std::wstring device;
};

enum class CopyDirection { ToDevice = 1, ToPc = 10 };

enum class CopyOutcome {
    Copied,      // the newer file was written over the older one and given its time
    Deleted,     // the newer file was empty: both were deleted
    Unchanged,   // nothing to do, a file could not be opened, or a path is too long
    Failed,      // reading or writing failed: both files stay as they were
    BothMissing, // neither file exists any more
};

// Paths of up to this many characters are handled; longer ones are left alone.
inline constexpr size_t kLongestPath = MAX_PATH - 1;

// The comparison and copy of one run between a PC side and a device side.
class SyncEngine {
public:
    SyncEngine(FileSide &pc, FileSide &device) : pc(pc), device(device) {}

    // Takes the device folder from the device's install-location file. On failure gives the
    // message that ends the run.
    bool ResolveDeviceFolder(SyncOptions &options, std::wstring *failureMessage);
    // The PC names, then the device names not among them, within the period.
    std::vector<ListedName> ListNames(const SyncOptions &options);
    // The two times the listings gave; no file is opened.
    static FileTimes ReadTimes(const ListedName &listed);
    // Copies the newer of the two files over the other, reading their times afresh: a device
    // file has to open as for reading its time, so one held open elsewhere counts as missing
    // before anything is written; the PC's time is the listing's. A side the listing did not
    // find counts as missing without being looked for; with no listing both sides are read. A
    // target that counted as missing is only ever created where nothing stands; when a file
    // stands there after all, or the source does not open, the name is read and decided once
    // more.
    CopyOutcome CopyOne(const std::wstring &pcPath, const std::wstring &devicePath,
                        const ListedName *listed = nullptr);
    // Ends the copy under way after its current chunk.
    void RequestStop() { stopRequested = true; }

private:
    // A side's time read afresh; empty when it counts as missing.
    static std::wstring FreshTime(FileSide &side, const std::wstring &path, bool listedMissing);
    // The copy's outcome, or none when the name is to be read and decided again: the source
    // could not be opened, or the target that counted as missing stood there.
    std::optional<CopyOutcome> CopyFileData(CopyDirection direction, const std::wstring &pcPath,
                                            const std::wstring &devicePath,
                                            const std::wstring &sourceTime, bool targetMissing);
    // The whole source read in chunks; false when it cannot be opened (no outcome) or read to
    // its end (Failed).
    bool ReadSource(FileSide &from, const std::wstring &path, std::string *bytes,
                    std::optional<CopyOutcome> *failure);

    FileSide &pc;
    FileSide &device;
    bool stopRequested = false;
};

// The folder of a folder-and-wildcard pattern: everything before its last backslash.
std::wstring PatternFolder(const std::wstring &pattern);
// Folder, a backslash and the name.
std::wstring NamePath(const std::wstring &folder, const std::wstring &name);
bool PathsFit(const std::wstring &pcPath, const std::wstring &devicePath);
