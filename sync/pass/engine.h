#pragma once
#include "backup_store.h"
#include "copy_failure.h"
#include "file_side.h"
#include "record.h"
#include "options.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// A name of the list, with the last-write time (UTC) and size that each side's listing gave.
struct ListedName {
    std::wstring name;
    std::optional<FILETIME> pcWritten;
    std::optional<FILETIME> deviceWritten;
    uint64_t pcSize = 0;
    uint64_t deviceSize = 0;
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
    Unchanged,   // the two times are equal
    Failed,      // nothing was written or deleted: the failure says where and why
    BothMissing, // neither file exists any more
};

struct CopyResult {
    CopyOutcome outcome = CopyOutcome::Unchanged;
    CopyDirection direction = CopyDirection::ToDevice; // the way a copy went
    CopyFailure failure;                               // for Failed and BothMissing
    RecordEntry after; // for Copied and Deleted: what the two sides hold now
};

// Paths of up to this many characters are handled; longer ones are left alone.
inline constexpr size_t kLongestPath = MAX_PATH - 1;

// The comparison and copy of one run between a PC side and a device side.
class SyncEngine {
public:
    SyncEngine(FileSide &pc, FileSide &device) : pc(pc), device(device) {}
    SyncEngine(const SyncEngine &) = delete;
    SyncEngine &operator=(const SyncEngine &) = delete;

    // Takes the device folder from the device's install-location file. On failure gives the
    // message that ends the run.
    bool ResolveDeviceFolder(SyncOptions &options, std::wstring *failureMessage);
    // The PC names, then the device names not among them, within the period.
    std::vector<ListedName> ListNames(const SyncOptions &options);
    // Whether the last ListNames listed the side's folder to its end: a folder that is missing
    // or a listing cut short says nothing of what was deleted there.
    bool ListedWhole(Side side) const { return side == Side::Pc ? pcListedWhole : deviceListedWhole; }
    // The two times the listings gave; no file is opened.
    static FileTimes ReadTimes(const ListedName &listed);
    // Removes what an earlier run ended mid-write left in the two day folders.
    void RemoveLeftovers(const std::wstring &pcFolder, const std::wstring &deviceFolder);
    // From now on the old content of every file replaced or deleted is kept first, in the pass
    // folder of passTime under the PC folder; a file whose old content cannot be kept is left
    // as it is.
    void KeepBackups(const std::wstring &pcFolder, const SYSTEMTIME &passTime);
    // Where old contents were kept; empty when none were.
    std::wstring BackupPassFolder() const;

    // Copies the newer of the two files over the other, reading their times afresh: a device
    // file has to open as for reading its time, so one held open elsewhere or read-only is
    // found out before anything is written, and reported; the PC's time is the listing's. A
    // side the listing did not find counts as missing without being looked for; with no
    // listing both sides are read. A target that counted as missing is only ever created where
    // nothing stands; when a file stands there after all, or the source vanished, the name is
    // read and decided once more. A target is looked at again just before it is replaced: one
    // saved since it was decided on is left as it is, failed as Changed.
    CopyResult CopyOne(const std::wstring &pcPath, const std::wstring &devicePath,
                       const ListedName *listed = nullptr);
    // Gives the source's content to the other side as CopyOne does, in the direction given,
    // whatever the times. The decision was taken on the listing: a device file that is not as
    // listed any more is left as it is, failed as Changed.
    CopyResult CopyAcross(CopyDirection direction, const std::wstring &pcPath,
                          const std::wstring &devicePath, const ListedName &listed);
    // Deletes the side's file of the name, its old content kept first; one that is not as listed
    // any more is left as it is, failed as Changed.
    CopyResult DeleteOne(Side side, const std::wstring &path, const ListedName &listed);
    // The size and hash of a side's file as its bytes are now. ERROR_SUCCESS or the error of the
    // read; the failure of that error says where and why.
    DWORD ReadContent(Side side, const std::wstring &path, FileState *state);
    CopyFailure FailureOf(Side side, const std::wstring &path, DWORD error);

    // Ends the copy under way after its current chunk; the target stays as it was.
    void RequestStop() { stopRequested = true; }
    // Called between the chunks of every copy.
    void SetProgress(std::function<void()> onChunk) { progress = std::move(onChunk); }

private:
    // One side's file as a decision sees it.
    struct SideFile {
        bool present = false;
        FILETIME written{};          // UTC, when present
        std::wstring time;           // its time text; empty when missing
        DWORD error = ERROR_SUCCESS; // set when a file stands there but cannot be opened
    };

    static SideFile ListedFileOf(const std::optional<FILETIME> &written);
    static SideFile FreshFile(FileSide &side, const std::wstring &path, bool listedMissing);
    // The copy's result, or none when the name is to be read and decided again.
    std::optional<CopyResult> CopyFileData(CopyDirection direction, const std::wstring &pcPath,
                                           const std::wstring &devicePath,
                                           const SideFile &pcFile, const SideFile &deviceFile);
    // Both files of an emptied day deleted, the target first, each after its old content was
    // kept.
    std::optional<CopyResult> DeleteBoth(FileSide &from, const std::wstring &fromPath,
                                         const SideFile &source, FileSide &to,
                                         const std::wstring &toPath, const SideFile &target);
    // Keeps the old content of a file about to be replaced or deleted (bytes when they are
    // known already). False when it was not kept; *stop is then what the copy gives: the
    // failure, or none when the file vanished and the name is to be decided again.
    bool KeepOldContent(FileSide &side, const std::wstring &path, const FILETIME &written,
                        const std::string *bytes, std::optional<CopyResult> *stop);
    FileSide &SideOf(Side side) { return side == Side::Pc ? pc : device; }
    std::optional<CopyFailure> TooLong(const std::wstring &pcPath, const std::wstring &devicePath);
    std::optional<CopyFailure> UnopenableOf(const ListedName &listed, const std::wstring &pcPath,
                                            const std::wstring &devicePath);
    bool GoOn();

    FileSide &pc;
    FileSide &device;
    std::optional<BackupStore> backups;
    std::function<void()> progress;
    const ChunkCheck goOn = [this] { return GoOn(); };
    bool stopRequested = false;
    bool pcListedWhole = false;
    bool deviceListedWhole = false;
};

// Whether the name's stem is within the period of the options (always without a period).
bool WithinPeriod(const SyncOptions &options, const std::wstring &name);

// The folder of a folder-and-wildcard pattern: everything before its last backslash.
std::wstring PatternFolder(const std::wstring &pattern);
// Folder, a backslash and the name.
std::wstring NamePath(const std::wstring &folder, const std::wstring &name);
