/*
 * Lists the names found in a PC folder and a device folder, and carries out the copy or deletion
 * of one name at a time. ListNames gives the times on which CopyAcross and DeleteOne check that a
 * file is still as it was, while CopyOne picks the direction itself. Both copy methods end in
 * CopyFileData, where an empty result means that the files were not as assumed and the name has to
 * be decided again. KeepBackups has to come before the copies and deletions whose old content is
 * to be kept. One stop flag serves the whole engine and is cleared when an operation starts.
 */
#include "engine.h"
#include "device_path.h"
#include "shift_jis.h"
#include "time_text.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr wchar_t kInstallLocationFile[] = L"\\Windows\\VORURORU.TXT";
constexpr DWORD kInstallLocationBytes = 260;
// A target that counted as missing but stood there is decided once more, then reported.
constexpr int kDecisions = 2;

// The data folder of the install-location file: its bytes up to the first CR LF or NUL; none
// when they are not Shift-JIS text, which would name some other folder.
std::wstring DataFolderOf(const std::string &bytes)
{
    // find gives npos, the largest value, for a mark that is absent, so min picks the earlier
    // mark, or the whole text when there is neither. "\App" followed by CR LF and NULs gives
    // "\App".
    std::string folder = bytes.substr(0, std::min(bytes.find("\r\n"), bytes.find('\0')));
    if (!IsShiftJisText(folder.data(), folder.size()))
        return {};
    const int size = static_cast<int>(folder.size());
    // The call without a buffer only asks for the length. An empty text ends here too, because a
    // size of zero makes the call fail.
    int length = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, folder.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(length, L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, folder.data(), size, wide.data(), length) !=
        length)
        return {};
    return wide;
}

// The name without its extension (empty for a name without a dot), as the period compares it.
std::wstring NameStem(const std::wstring &name)
{
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(0, dot);
}

std::wstring ListedTime(const std::optional<FILETIME> &written)
{
    return written ? TimeTextOf(*written) : std::wstring();
}

bool IsFolder(const ListedFile &file)
{
    return (file.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring NameOf(const std::wstring &path)
{
    // Without a backslash rfind gives npos, and adding 1 wraps to 0, so the whole path is returned
    // as the name.
    return path.substr(path.rfind(L'\\') + 1);
}

CopyResult Failure(const CopyFailure &failure)
{
    // The direction is only a filler here; the side concerned is in the failure itself.
    return {CopyOutcome::Failed, CopyDirection::ToDevice, failure, {}};
}

CopyResult Done(CopyOutcome outcome, CopyDirection direction = CopyDirection::ToDevice)
{
    CopyResult result;
    result.outcome = outcome;
    result.direction = direction;
    return result;
}

// A listing that went to its end, or found nothing in a folder that is there.
bool ListingWhole(DWORD error)
{
    // ERROR_PATH_NOT_FOUND is left out on purpose of the rule: a folder that is missing must not
    // pass for one whose files were all deleted.
    return error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES;
}

} // namespace

bool WithinPeriod(const SyncOptions &options, const std::wstring &name)
{
    // An empty dateFrom switches the period off, whatever dateTo holds.
    if (options.dateFrom.empty())
        return true;
    std::wstring stem = NameStem(name);
    // Compared as text with both ends included: for the limits 0301 and 0331 the stem 0331 is in
    // and 0401 is out. The order is right only while stems and limits have the same fixed-width
    // form. An empty stem sorts before dateFrom and is out.
    return options.dateFrom <= stem && stem <= options.dateTo;
}

std::wstring PatternFolder(const std::wstring &pattern)
{
    size_t slash = pattern.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : pattern.substr(0, slash);
}

std::wstring NamePath(const std::wstring &folder, const std::wstring &name)
{
    return folder + L'\\' + name;
}

// The options are changed only in the last step, so each failure leaves the pattern as the caller
// set it.
bool SyncEngine::ResolveDeviceFolder(SyncOptions &options, std::wstring *failureMessage)
{
    HANDLE file = device.OpenSource(kInstallLocationFile);
    if (file == INVALID_HANDLE_VALUE) {
        *failureMessage = L"VORURORU.TXTが見つかりません";
        return false;
    }
    std::string bytes(kInstallLocationBytes, '\0');
    DWORD read = 0;
    bool readOk = device.Read(file, bytes.data(), kInstallLocationBytes, &read);
    device.Close(file);
    if (!readOk) {
        *failureMessage = L"ﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟが正常に行われていません";
        return false;
    }
    // A file longer than the buffer counts with its first 260 bytes only; for a shorter one the
    // unread rest of the buffer is dropped.
    bytes.resize(read);
    std::wstring folder = DataFolderOf(bytes);
    // Checked as setup checks what it records: anything else would send the copies elsewhere.
    if (!IsDeviceFolderPath(folder)) {
        *failureMessage = L"\\Windows\\VORURORU.TXTに機器のフォルダ名が記録されていません。"
                          L"ﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟを行って下さい。";
        return false;
    }
    // "\App\" and "\App" both have to give "\App\DailyData\*.d*", without a doubled backslash.
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    options.devicePattern = folder + L"\\DailyData\\*.d*";
    return true;
}

// The PC names go in first, and a device file of the same name fills in the row already there
// instead of adding another. The map holds indexes rather than pointers, since push_back may move
// the rows.
std::vector<ListedName> SyncEngine::ListNames(const SyncOptions &options)
{
    std::vector<ListedName> names;
    std::unordered_map<std::wstring, size_t> pcNames; // name to its place in the list
    const std::vector<ListedFile> pcFiles = pc.List(options.pcPattern);
    // Taken at once, before another call can overwrite the last error. The list alone cannot tell
    // an empty folder from a failed search.
    pcListedWhole = ListingWhole(GetLastError());
    for (const ListedFile &file : pcFiles) {
        if (IsFolder(file) || !WithinPeriod(options, file.name))
            continue;
        pcNames.emplace(file.name, names.size());
        names.push_back({file.name, file.lastWrite, std::nullopt, file.size, 0});
    }
    const std::vector<ListedFile> deviceFiles = device.List(options.devicePattern);
    deviceListedWhole = ListingWhole(GetLastError());
    for (const ListedFile &file : deviceFiles) {
        if (IsFolder(file) || !WithinPeriod(options, file.name))
            continue;
        auto onPc = pcNames.find(file.name);
        if (onPc == pcNames.end()) {
            names.push_back({file.name, std::nullopt, file.lastWrite, 0, file.size});
        } else {
            names[onPc->second].deviceWritten = file.lastWrite;
            names[onPc->second].deviceSize = file.size;
        }
    }
    return names;
}

FileTimes SyncEngine::ReadTimes(const ListedName &listed)
{
    return {ListedTime(listed.pcWritten), ListedTime(listed.deviceWritten)};
}

void SyncEngine::RemoveLeftovers(const std::wstring &pcFolder, const std::wstring &deviceFolder)
{
    pc.RemoveLeftovers(pcFolder);
    device.RemoveLeftovers(deviceFolder);
}

void SyncEngine::KeepBackups(const std::wstring &pcFolder, const SYSTEMTIME &passTime)
{
    // KeepOldContent takes a filled store as the sign that backups are wanted. The store works on
    // the PC side for the device's files as well. A second call replaces the first store.
    backups.emplace(pc, pcFolder, passTime);
}

std::wstring SyncEngine::BackupPassFolder() const
{
    return backups ? backups->PassFolder() : std::wstring();
}

bool SyncEngine::GoOn()
{
    // The callback runs before the flag is tested, so a RequestStop made inside it takes effect at
    // this same chunk.
    if (progress)
        progress();
    return !stopRequested;
}

SyncEngine::SideFile SyncEngine::ListedFileOf(const std::optional<FILETIME> &written)
{
    SideFile file;
    if (written) {
        file.present = true;
        file.written = *written;
        file.time = TimeTextOf(*written);
    }
    return file;
}

// Gives one of three states: present with its time, absent, or standing there but not to be
// opened. In the last case present is false as well, so callers have to test error before they
// take the file for missing.
SyncEngine::SideFile SyncEngine::FreshFile(FileSide &side, const std::wstring &path,
                                           bool listedMissing)
{
    SideFile file;
    if (listedMissing)
        return file;
    if (side.LastWriteTime(path, &file.written)) {
        file.present = true;
        file.time = TimeTextOf(file.written);
        return file;
    }
    const DWORD error = LastErrorOr(ERROR_ACCESS_DENIED);
    if (!IsMissingError(error))
        file.error = error;
    return file;
}

// A name that opens nothing although its folder still lists it (a name no path can hold) cannot
// come by waiting: it is that side's failure, not a pair that went away.
std::optional<CopyFailure> SyncEngine::UnopenableOf(const ListedName &listed,
                                                    const std::wstring &pcPath,
                                                    const std::wstring &devicePath)
{
    const struct {
        FileSide &side;
        const std::wstring &path;
        bool wasListed;
    } sides[] = {{pc, pcPath, listed.pcWritten.has_value()},
                 {device, devicePath, listed.deviceWritten.has_value()}};
    // The PC comes first, so its failure is the one reported when both sides qualify.
    for (const auto &s : sides) {
        if (!s.wasListed || s.path.size() <= listed.name.size())
            continue;
        // Cuts off the name and the backslash before it: "\A\B.d1" has 7 characters and its name
        // 4, which leaves the 2 of "\A". The size test above keeps this subtraction from going
        // below zero.
        const std::wstring folder = s.path.substr(0, s.path.size() - listed.name.size() - 1);
        // Having been listed earlier is not enough, because the file may have been deleted since;
        // the folder has to show the name now.
        if (s.side.Lists(folder, listed.name))
            return CopyFailure{s.side.Which(), s.path, FailureReason::Unopenable,
                               ERROR_FILE_NOT_FOUND, false, {}, {}};
    }
    return std::nullopt;
}

std::optional<CopyFailure> SyncEngine::TooLong(const std::wstring &pcPath,
                                               const std::wstring &devicePath)
{
    // MAX_PATH is 260 and counts the closing NUL, so a path of 259 characters is handled and one
    // of 260 is refused before a file is opened.
    if (pcPath.size() > kLongestPath)
        return pc.FailureOf(pcPath, ERROR_FILENAME_EXCED_RANGE);
    if (devicePath.size() > kLongestPath)
        return device.FailureOf(devicePath, ERROR_FILENAME_EXCED_RANGE);
    return std::nullopt;
}

CopyFailure SyncEngine::FailureOf(Side side, const std::wstring &path, DWORD error)
{
    return SideOf(side).FailureOf(path, error);
}

DWORD SyncEngine::ReadContent(Side side, const std::wstring &path, FileState *state)
{
    // A stop asked of an earlier operation must not end this one.
    stopRequested = false;
    std::string bytes;
    const DWORD error = SideOf(side).ReadWhole(path, &bytes, goOn);
    // On an error *state stays as it was. On success only size and hash are set; the other fields
    // remain the caller's.
    if (error == ERROR_SUCCESS) {
        state->size = bytes.size();
        state->hash = HashOfBytes(bytes);
    }
    return error;
}

CopyResult SyncEngine::CopyAcross(CopyDirection direction, const std::wstring &pcPath,
                                  const std::wstring &devicePath, const ListedName &listed)
{
    if (std::optional<CopyFailure> tooLong = TooLong(pcPath, devicePath))
        return Failure(*tooLong);
    const SideFile pcFile = ListedFileOf(listed.pcWritten);
    const SideFile deviceFile = FreshFile(device, devicePath, !listed.deviceWritten);
    if (deviceFile.error != ERROR_SUCCESS)
        return Failure(device.FailureOf(devicePath, deviceFile.error));
    // Prepared for the target's side, because two exits below report it: a device file not as
    // listed, and an empty result of the copy. There is no second decision here as in CopyOne,
    // since the direction was given from outside.
    const CopyFailure changed = direction == CopyDirection::ToDevice
                                    ? device.FailureOf(devicePath, kErrorTargetChanged)
                                    : pc.FailureOf(pcPath, kErrorTargetChanged);
    // A listed device file has to be there with exactly the same FILETIME. One that was not listed
    // passes without being looked for; if it stands there after all, CopyFileData finds out, as it
    // then may only create the target.
    const bool asListed = !listed.deviceWritten ||
                          (deviceFile.present &&
                           CompareFileTime(&deviceFile.written, &*listed.deviceWritten) == 0);
    if (!asListed)
        return Failure(changed);
    // None when the source went or the target came since the listing.
    std::optional<CopyResult> result = CopyFileData(direction, pcPath, devicePath, pcFile, deviceFile);
    return result ? *result : Failure(changed);
}

CopyResult SyncEngine::DeleteOne(Side side, const std::wstring &path, const ListedName &listed)
{
    stopRequested = false;
    FileSide &files = SideOf(side);
    const std::optional<FILETIME> &listedTime =
        side == Side::Pc ? listed.pcWritten : listed.deviceWritten;
    const SideFile file = FreshFile(files, path, !listedTime);
    if (file.error != ERROR_SUCCESS)
        return Failure(files.FailureOf(path, file.error));
    if (!file.present)
        return Done(CopyOutcome::Unchanged); // gone already; the next pass finds both gone
    // listedTime has a value here: without one FreshFile reports the file as absent, and the
    // method has already returned.
    if (CompareFileTime(&file.written, &*listedTime) != 0)
        return Failure(files.FailureOf(path, kErrorTargetChanged));
    std::optional<CopyResult> stop;
    // An empty stop means that the file vanished while it was read for the backup. What was asked
    // for has then come about, so it counts as Deleted.
    if (!KeepOldContent(files, path, file.written, nullptr, &stop))
        return stop ? *stop : Done(CopyOutcome::Deleted);
    // A save that came while the old content was kept is in no backup.
    FILETIME now;
    if (!files.LastWriteTime(path, &now) || CompareFileTime(&now, &file.written) != 0)
        return Failure(files.FailureOf(path, kErrorTargetChanged));
    if (!files.Delete(path))
        return Failure(files.FailureOf(path, LastErrorOr(ERROR_ACCESS_DENIED)));
    return Done(CopyOutcome::Deleted);
}

CopyResult SyncEngine::CopyOne(const std::wstring &pcPath, const std::wstring &devicePath,
                               const ListedName *listed)
{
    if (std::optional<CopyFailure> tooLong = TooLong(pcPath, devicePath))
        return Failure(*tooLong);
    CopyFailure appeared;
    for (int decision = 0; decision < kDecisions; ++decision) {
        // The PC's listing time stands as it is; the device file is opened, to find out a file
        // held open there before anything is written.
        const bool fromListing = listed != nullptr && decision == 0;
        // Only the first round uses the listing. A second round comes when the files were not as
        // assumed, so it opens both sides afresh.
        const SideFile pcFile =
            fromListing ? ListedFileOf(listed->pcWritten) : FreshFile(pc, pcPath, false);
        const SideFile deviceFile =
            FreshFile(device, devicePath, fromListing && !listed->deviceWritten);
        if (pcFile.error != ERROR_SUCCESS)
            return Failure(pc.FailureOf(pcPath, pcFile.error));
        if (deviceFile.error != ERROR_SUCCESS)
            return Failure(device.FailureOf(devicePath, deviceFile.error));
        // Has to come before the comparison of times: two missing files both have an empty time
        // text and would pass for equal.
        if (!pcFile.present && !deviceFile.present) {
            const std::optional<CopyFailure> unopenable =
                listed ? UnopenableOf(*listed, pcPath, devicePath) : std::nullopt;
            if (unopenable)
                return Failure(*unopenable);
            return {CopyOutcome::BothMissing, CopyDirection::ToDevice,
                    {Side::Pc, pcPath, FailureReason::Vanished, ERROR_FILE_NOT_FOUND, false, {}, {}},
                    {}};
        }
        // The texts are compared, not the FILETIMEs, so a difference that the text does not show
        // causes no copy.
        if (pcFile.time == deviceFile.time)
            return Done(CopyOutcome::Unchanged);
        // A missing side is always the target. With both present the greater text wins: 0900 on
        // the PC against 1000 on the device copies to the PC. This relies on a time text that
        // sorts in the order of time.
        const bool toDevice =
            !deviceFile.present || (pcFile.present && pcFile.time > deviceFile.time);
        const CopyDirection direction = toDevice ? CopyDirection::ToDevice : CopyDirection::ToPc;
        if (std::optional<CopyResult> result =
                CopyFileData(direction, pcPath, devicePath, pcFile, deviceFile))
            return *result;
        // Remembered for the exit after the loop, in case the second round also ends without a
        // result. It names the target's side and reports the file as in use.
        appeared = toDevice ? device.FailureOf(devicePath, ERROR_SHARING_VIOLATION)
                            : pc.FailureOf(pcPath, ERROR_SHARING_VIOLATION);
    }
    // Each time a file came or went under the copy: another program is writing there.
    return Failure(appeared);
}

bool SyncEngine::KeepOldContent(FileSide &side, const std::wstring &path, const FILETIME &written,
                                const std::string *bytes, std::optional<CopyResult> *stop)
{
    // True tells the caller to go on, so it is also the answer when no backups were asked for.
    if (!backups)
        return true;
    std::string read;
    if (!bytes) {
        // A file that cannot be read is not replaced or deleted either: its own failure.
        DWORD error = side.ReadWhole(path, &read, goOn);
        // A vanished file leaves *stop empty, which callers pass on as a wish for a new decision;
        // another error becomes a final failure.
        if (error != ERROR_SUCCESS) {
            *stop = IsMissingError(error) ? std::nullopt
                                          : std::optional(Failure(side.FailureOf(path, error)));
            return false;
        }
        // The buffer belongs to this method and outlives the call of Keep below, so the pointer
        // stays valid.
        bytes = &read;
    }
    std::wstring backupPath;
    DWORD error = backups->Keep(side.Which(), NameOf(path), *bytes, written, goOn, &backupPath);
    if (error == ERROR_SUCCESS)
        return true;
    // The backup is written on the PC, so the error is put into words by that side. Side and path
    // are then changed to those of the file that could not be replaced or deleted, and the
    // backup's own path goes into a separate field.
    CopyFailure failure = pc.FailureOf(backupPath, error);
    failure.side = side.Which();
    failure.path = path;
    failure.backupFailed = true;
    failure.backupPath = backupPath;
    *stop = Failure(failure);
    return false;
}

std::optional<CopyResult> SyncEngine::DeleteBoth(FileSide &from, const std::wstring &fromPath,
                                                 const SideFile &source, FileSide &to,
                                                 const std::wstring &toPath,
                                                 const SideFile &target)
{
    // The target counted as missing but is there now. Deleting the source on that basis would pass
    // over a file nobody has compared, so the name goes back to be decided again.
    if (!target.present && to.Exists(toPath))
        return std::nullopt;
    std::optional<CopyResult> stop;
    const std::string empty;
    // Both contents are kept before either file is deleted, so a failed backup leaves the pair
    // whole. The source was just read as empty, and passing its bytes saves a second read.
    if ((target.present && !KeepOldContent(to, toPath, target.written, nullptr, &stop)) ||
        !KeepOldContent(from, fromPath, source.written, &empty, &stop))
        return stop;
    // The target goes first. If a delete fails, the empty source still stands and shows that the
    // entry was emptied; with the source gone first, CopyOne would find the old target alone and
    // copy it back.
    if (target.present && !to.Delete(toPath))
        return Failure(to.FailureOf(toPath, LastErrorOr(ERROR_ACCESS_DENIED)));
    if (!from.Delete(fromPath))
        return Failure(from.FailureOf(fromPath, LastErrorOr(ERROR_ACCESS_DENIED)));
    return Done(CopyOutcome::Deleted);
}

// The source is read whole before anything is written, and the target then gets its whole
// content in one step, so a copy that fails leaves both files as they were. An empty source
// means the entry was emptied on purpose: both files are deleted.
std::optional<CopyResult> SyncEngine::CopyFileData(CopyDirection direction,
                                                   const std::wstring &pcPath,
                                                   const std::wstring &devicePath,
                                                   const SideFile &pcFile,
                                                   const SideFile &deviceFile)
{
    stopRequested = false;
    const bool toDevice = direction == CopyDirection::ToDevice;
    // From here on the code speaks of source and target only, and one path serves both directions.
    FileSide &from = toDevice ? pc : device;
    FileSide &to = toDevice ? device : pc;
    const std::wstring &fromPath = toDevice ? pcPath : devicePath;
    const std::wstring &toPath = toDevice ? devicePath : pcPath;
    const SideFile &source = toDevice ? pcFile : deviceFile;
    const SideFile &target = toDevice ? deviceFile : pcFile;

    std::string bytes;
    DWORD error = from.ReadWhole(fromPath, &bytes, goOn);
    // The source went after the decision. Nothing has been written yet, so the caller may decide
    // again.
    if (IsMissingError(error))
        return std::nullopt;
    if (error != ERROR_SUCCESS)
        return Failure(from.FailureOf(fromPath, error));
    if (bytes.empty())
        return DeleteBoth(from, fromPath, source, to, toPath, target);
    // The copy takes the source's time, so the next run finds the pair equal.
    FILETIME stamp;
    // The stamp is made from the time text, so it holds only what the text holds and may differ
    // from source.written in the rest. The pair is equal for CopyOne all the same, because it
    // compares texts.
    if (!FileTimeOfTimeText(source.time, &stamp))
        return Done(CopyOutcome::Unchanged);
    std::optional<CopyResult> stop;
    // Comes after the source was read, so a source that cannot be read leaves no needless backup
    // behind.
    if (target.present && !KeepOldContent(to, toPath, target.written, nullptr, &stop))
        return stop;
    // A target taken for missing may only be created. A file that has come meanwhile then gives
    // ERROR_FILE_EXISTS, which becomes an empty result below instead of an overwritten file.
    const ReplaceTarget mode = target.present ? ReplaceTarget::anyFile : ReplaceTarget::newFile;
    // A save that came after the old content was kept would be in no backup and lost with the
    // move; the next pass decides the name again.
    const MoveCheck targetAsKept = [&]() -> DWORD {
        FILETIME now;
        // There is no kept content to compare with; the newFile mode guards this case.
        if (!target.present)
            return ERROR_SUCCESS;
        // A target that vanished counts as changed too, since it is no longer the file that was
        // kept. Other errors are passed on as they are.
        if (!to.LastWriteTime(toPath, &now)) {
            const DWORD lookError = LastErrorOr(ERROR_ACCESS_DENIED);
            return IsMissingError(lookError) ? kErrorTargetChanged : lookError;
        }
        return CompareFileTime(&now, &target.written) == 0 ? ERROR_SUCCESS : kErrorTargetChanged;
    };
    error = to.ReplaceWhole(toPath, bytes, stamp, mode, goOn, targetAsKept);
    const std::wstring deviceFolder = PatternFolder(devicePath);
    if (error == ERROR_PATH_NOT_FOUND && toDevice && !deviceFolder.empty()) {
        // Created when a copy finds it missing rather than asked for before every copy, which
        // costs about as much as the copy.
        device.CreateFolder(deviceFolder);
        // The result of the folder's creation is not looked at: if it failed, this second try
        // reports why the target cannot be written.
        error = to.ReplaceWhole(toPath, bytes, stamp, mode, goOn, targetAsKept);
    }
    if (error == ERROR_FILE_EXISTS && !target.present)
        return std::nullopt;
    if (error != ERROR_SUCCESS)
        return Failure(to.FailureOf(toPath, error));
    CopyResult result = Done(CopyOutcome::Copied, direction);
    // The two states share size and hash, as the same bytes were written, but each has its own
    // time: the source keeps its full one and the target has the stamp.
    const FileState sourceState{true, bytes.size(), source.written, HashOfBytes(bytes)};
    const FileState targetState{true, bytes.size(), stamp, sourceState.hash};
    // The entry takes the PC's state first and the device's second, so the order depends on which
    // of them was the source.
    result.after = toDevice ? RecordEntry{sourceState, targetState}
                            : RecordEntry{targetState, sourceState};
    return result;
}
