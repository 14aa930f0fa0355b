#include "sync_engine.h"
#include "time_text.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr wchar_t kInstallLocationFile[] = L"\\Windows\\VORURORU.TXT";
constexpr DWORD kInstallLocationBytes = 260;
// A target that counted as missing but stood there is decided once more, then left alone.
constexpr int kDecisions = 2;

// The data folder of the install-location file: its bytes up to the first CR LF or NUL.
std::wstring DataFolderOf(const std::string &bytes)
{
    // find gives npos, the largest size_t, for a terminator that is absent, so min picks the
    // earlier of the two, or the whole text when there is neither.
    std::string folder = bytes.substr(0, std::min(bytes.find("\r\n"), bytes.find('\0')));
    const int size = static_cast<int>(folder.size());
    // The first call only measures and the second converts. Empty input measures as 0 and gives an
    // empty folder.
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

bool WithinPeriod(const SyncOptions &options, const std::wstring &name)
{
    if (options.dateFrom.empty())
        return true;
    std::wstring stem = NameStem(name);
    // Both ends are included, and the comparison is by text: with the open period 00000000 to
    // 99999999, a stem "notes" sorts above the upper end and is left out. So is a name without a
    // dot, whose empty stem sorts below any lower end.
    return options.dateFrom <= stem && stem <= options.dateTo;
}

std::wstring ListedTime(const std::optional<FILETIME> &written)
{
    return written ? TimeTextOf(*written) : std::wstring();
}

bool IsFolder(const ListedFile &file)
{
    return (file.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

std::wstring PatternFolder(const std::wstring &pattern)
{
    // "\Data\*.d*" gives "\Data"; a bare "*.d*" gives an empty folder.
    size_t slash = pattern.rfind(L'\\');
    return slash == std::wstring::npos ? std::wstring() : pattern.substr(0, slash);
}

std::wstring NamePath(const std::wstring &folder, const std::wstring &name)
{
    return folder + L'\\' + name;
}

bool PathsFit(const std::wstring &pcPath, const std::wstring &devicePath)
{
    return pcPath.size() <= kLongestPath && devicePath.size() <= kLongestPath;
}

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
    // Closed before the result is looked at, so a failed read does not leak the handle.
    device.Close(file);
    if (!readOk) {
        *failureMessage = L"ﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟが正常に行われていません";
        return false;
    }
    bytes.resize(read);
    std::wstring folder = DataFolderOf(bytes);
    // One trailing backslash is dropped to avoid a doubled one: both "\App" and "\App\" become
    // "\App\DailyData\*.d*".
    if (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    options.devicePattern = folder + L"\\DailyData\\*.d*";
    return true;
}

std::vector<ListedName> SyncEngine::ListNames(const SyncOptions &options)
{
    std::vector<ListedName> names;
    std::unordered_map<std::wstring, size_t> pcNames; // name to its place in the list
    for (const ListedFile &file : pc.List(options.pcPattern)) {
        if (IsFolder(file) || !WithinPeriod(options, file.name))
            continue;
        // The index is taken before the push, so it is the place the new entry is about to get. An
        // index stays valid when the vector grows, where a pointer would not.
        pcNames.emplace(file.name, names.size());
        names.push_back({file.name, file.lastWrite, std::nullopt});
    }
    for (const ListedFile &file : device.List(options.devicePattern)) {
        if (IsFolder(file) || !WithinPeriod(options, file.name))
            continue;
        auto onPc = pcNames.find(file.name);
        if (onPc == pcNames.end())
            names.push_back({file.name, std::nullopt, file.lastWrite});
        else
            names[onPc->second].deviceWritten = file.lastWrite;
    }
    return names;
}

std::wstring SyncEngine::FreshTime(FileSide &side, const std::wstring &path, bool listedMissing)
{
    FILETIME lastWrite;
    if (listedMissing || !side.LastWriteTime(path, &lastWrite))
        return {};
    return TimeTextOf(lastWrite);
}

FileTimes SyncEngine::ReadTimes(const ListedName &listed)
{
    return {ListedTime(listed.pcWritten), ListedTime(listed.deviceWritten)};
}

CopyOutcome SyncEngine::CopyOne(const std::wstring &pcPath, const std::wstring &devicePath,
                                const ListedName *listed)
{
    if (!PathsFit(pcPath, devicePath))
        return CopyOutcome::Unchanged;
    for (int decision = 0; decision < kDecisions; ++decision) {
        // The PC's listing time stands as it is; the device file is opened, to find out a file
        // held open there before anything is written.
        const bool fromListing = listed != nullptr && decision == 0;
        std::wstring pcTime = fromListing ? ListedTime(listed->pcWritten) : FreshTime(pc, pcPath, false);
        std::wstring deviceTime =
            FreshTime(device, devicePath, fromListing && !listed->deviceWritten);
        if (pcTime.empty() && deviceTime.empty())
            return CopyOutcome::BothMissing;
        if (pcTime == deviceTime)
            return CopyOutcome::Unchanged;
        std::optional<CopyOutcome> outcome;
        if (deviceTime.empty() || (!pcTime.empty() && pcTime > deviceTime))
            outcome = CopyFileData(CopyDirection::ToDevice, pcPath, devicePath, pcTime,
                                   deviceTime.empty());
        else
            outcome = CopyFileData(CopyDirection::ToPc, pcPath, devicePath, deviceTime,
                                   pcTime.empty());
        if (outcome)
            return *outcome;
    }
    return CopyOutcome::Unchanged;
}

bool SyncEngine::ReadSource(FileSide &from, const std::wstring &path, std::string *bytes,
                            std::optional<CopyOutcome> *failure)
{
    HANDLE source = from.OpenSource(path);
    if (source == INVALID_HANDLE_VALUE) {
        failure->reset();
        return false;
    }
    bool complete = false;
    while (!stopRequested) {
        char buffer[kChunkBytes] = {};
        DWORD read = 0;
        if (!from.Read(source, buffer, kChunkBytes, &read))
            break;
        bytes->append(buffer, read);
        if (read < kChunkBytes) {
            complete = true;
            break;
        }
    }
    from.Close(source);
    *failure = CopyOutcome::Failed;
    return complete;
}

// The source is read whole before anything is written, and the target then gets its whole
// content in one step, so a copy that fails leaves both files as they were. An empty source
// means the entry was emptied on purpose: both files are deleted, the target first, so that a
// target that cannot be deleted keeps the source to try again.
std::optional<CopyOutcome> SyncEngine::CopyFileData(CopyDirection direction,
                                                    const std::wstring &pcPath,
                                                    const std::wstring &devicePath,
                                                    const std::wstring &sourceTime,
                                                    bool targetMissing)
{
    stopRequested = false;
    const bool toDevice = direction == CopyDirection::ToDevice;
    FileSide &from = toDevice ? pc : device;
    FileSide &to = toDevice ? device : pc;
    const std::wstring &fromPath = toDevice ? pcPath : devicePath;
    const std::wstring &toPath = toDevice ? devicePath : pcPath;

    std::string bytes;
    std::optional<CopyOutcome> failure;
    if (!ReadSource(from, fromPath, &bytes, &failure))
        return failure;
    if (bytes.empty()) {
        if (targetMissing && to.Exists(toPath))
            return std::nullopt;
        if (!targetMissing && !to.Delete(toPath))
            return CopyOutcome::Failed;
        return from.Delete(fromPath) ? CopyOutcome::Deleted : CopyOutcome::Failed;
    }
    // The copy takes the source's time, so the next run finds the pair equal.
    FILETIME stamp;
    if (!FileTimeOfTimeText(sourceTime, &stamp))
        return CopyOutcome::Unchanged;
    const ReplaceTarget target = targetMissing ? ReplaceTarget::newFile : ReplaceTarget::anyFile;
    DWORD error = to.ReplaceWhole(toPath, bytes, stamp, target);
    const std::wstring deviceFolder = PatternFolder(devicePath);
    if (error == ERROR_PATH_NOT_FOUND && toDevice && !deviceFolder.empty()) {
        // Created when a copy finds it missing rather than asked for before every copy, which
        // costs about as much as the copy.
        device.CreateFolder(deviceFolder);
        error = to.ReplaceWhole(toPath, bytes, stamp, target);
    }
    if (error == ERROR_FILE_EXISTS && targetMissing)
        return std::nullopt;
    return error == ERROR_SUCCESS ? CopyOutcome::Copied : CopyOutcome::Failed;
}
