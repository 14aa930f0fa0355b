/*
 * Takes two day folders through one synchronising pass, name by name. Start lists the names,
 * groups those that differ only in case and loads the record of the last pass; it has to come
 * before Run. Run then decides on each name and carries the decision out, but can return early and
 * go on at the same place when called again: next, pending and copyPending hold that place.
 * Outcomes gather in the summary and the record, which Finish saves after the last name.
 */
#include "pass.h"
#include "backup_names.h"
#include "conditions_file.h"
#include "device_clock.h"
#include "time_text.h"

#include <unordered_set>

namespace {

// A file time this far past its side's clock may still be a clock a little fast; beyond it, the
// time cannot be right.
constexpr ULONGLONG kBelievableAheadTicks = 5ULL * 60 * 10000000;

FILETIME Later(const FILETIME &time, ULONGLONG ticks)
{
    // The 64-bit sum carries from the low word into the high one. Five minutes are 3,000,000,000
    // ticks, so that carry happens often.
    ULARGE_INTEGER value{{time.dwLowDateTime, time.dwHighDateTime}};
    value.QuadPart += ticks;
    return {value.LowPart, value.HighPart};
}

// Local time to UTC; a clock that cannot be read counts no time as in the future.
FILETIME UtcOfLocal(const SYSTEMTIME &local)
{
    SYSTEMTIME utc;
    FILETIME time;
    // The value given on failure leaves room above it: Start adds five minutes, and with all bits
    // set the sum would wrap to a very early time and make nearly every file look future.
    if (!TzSpecificLocalTimeToSystemTime(nullptr, &local, &utc) || !SystemTimeToFileTime(&utc, &time))
        return {0xFFFFFFFF, 0x7FFFFFFF};
    return time;
}

// Gives the key under which names differing only in case fall together.
std::wstring Upper(std::wstring text)
{
    CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
    return text;
}

} // namespace

SyncPass::SyncPass(SyncEngine &engine, const SyncOptions &options, PassView &view)
    : engine(engine), options(options), view(view)
{
}

void SyncPass::Start()
{
    pcFolder = PatternFolder(options.pcPattern);
    deviceFolder = PatternFolder(options.devicePattern);
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    threshold = RecentThreshold(options.days, now);
    // Each side's files are judged by that side's own clock, so a difference between the two
    // clocks does not by itself make a time look future.
    deviceLatest = Later(UtcOfLocal(now), kBelievableAheadTicks);
    FILETIME pcNow;
    GetSystemTimeAsFileTime(&pcNow);
    pcLatest = Later(pcNow, kBelievableAheadTicks);
    engine.RemoveLeftovers(pcFolder, deviceFolder);
    if (keepBackups) {
        RemoveExpiredBackups(pcFolder, BackupDays(options.backupDays));
        // The backups live on the PC, so they are named by its clock, not the device's.
        SYSTEMTIME pcLocal;
        GetLocalTime(&pcLocal);
        engine.KeepBackups(pcFolder, pcLocal);
    }
    // The order from here on matters: FindCaseTwins and RecordUsable both work on names, and
    // groupOf must keep one entry for each name in the same order.
    names = engine.ListNames(options);
    FindCaseTwins();
    const std::wstring recordFolder =
        options.recordFolder.empty() ? PatternFolder(StateFilePath()) : options.recordFolder;
    record.emplace(recordFolder, pcFolder, deviceFolder);
    // RecordUsable needs the loaded entries. When either step fails, names are decided by their
    // times and Finish does not clear out entries for names that are gone.
    recordUsable = record->Load() && RecordUsable();
    next = 0;
    finished = false;
}

bool SyncPass::RecordUsable() const
{
    // A name lacking from a listing that was cut short would otherwise pass for a deleted file.
    if (!engine.ListedWhole(Side::Pc) || !engine.ListedWhole(Side::Device))
        return false;
    bool recordedPc = false, recordedDevice = false;
    for (const auto &[name, entry] : record->Entries()) {
        // Entries outside the period are passed over, since the listing cannot be expected to show
        // them.
        if (WithinPeriod(options, name)) {
            recordedPc = recordedPc || entry.pc.present;
            recordedDevice = recordedDevice || entry.device.present;
        }
    }
    // If the record has days on the device and none is listed there now, the record is not used. A
    // side with nothing recorded may be empty.
    bool listedPc = false, listedDevice = false;
    for (const ListedName &listed : names) {
        listedPc = listedPc || listed.pcWritten;
        listedDevice = listedDevice || listed.deviceWritten;
    }
    // A folder emptied whole is more likely a new or reset device than every day deleted.
    return (listedPc || !recordedPc) && (listedDevice || !recordedDevice);
}

void SyncPass::FindCaseTwins()
{
    // groupOf points into caseGroups, so the two are cleared and filled together, and the groups
    // must stay where they are while a pass uses them.
    caseGroups.clear();
    groupOf.clear();
    for (const ListedName &listed : names) {
        CaseGroup &group = caseGroups[Upper(listed.name)];
        // With "a" and "A" both on the PC, onPc is 2 and the names are held. With "a" listed for
        // the PC and "A" for the device, each count is 1 but listed is 2: they are decided by
        // times and kept out of the record.
        group.onPc += listed.pcWritten.has_value();
        group.onDevice += listed.deviceWritten.has_value();
        ++group.listed;
        groupOf.push_back(&group);
    }
}

// With copying false, the run goes up to the first name that needs work and returns CopyNeeded
// without moving on. The following Run(true) finds copyPending set and carries out the stored
// decision without deciding again.
SyncPass::Stop SyncPass::Run(bool copying)
{
    Stop stop = Stop::End;
    for (; next < names.size(); ++next) {
        const ListedName &listed = names[next];
        const std::wstring pcPath = NamePath(pcFolder, listed.name);
        const std::wstring devicePath = NamePath(deviceFolder, listed.name);
        if (copyPending && copyingStopped) {
            // The copying run begun for this copy was stopped before the copy began.
            copyPending = false;
            summary.failures.push_back(
                {Side::Pc, pcPath, FailureReason::Stopped, ERROR_CANCELLED, false, {}, {}});
            continue;
        }
        // Checked before the name is decided, and next stays on it, so a later Run takes it up.
        if (copying && copyingStopped) {
            stop = Stop::CopyingStopped;
            break;
        }
        if (!copyPending) {
            FileTimes times = SyncEngine::ReadTimes(listed);
            view.ShowName(pcPath, times.pc, devicePath, times.device);
            pending = Decide(listed, times, pcPath, devicePath);
            // Nothing is to be carried out; Decide has already noted what the summary and the
            // record need.
            if (pending.action == PassAction::Leave || pending.action == PassAction::Hold)
                continue;
            if (!copying) {
                copyPending = true;
                stop = Stop::CopyNeeded;
                break;
            }
        }
        copyPending = false;
        CopyResult result = Carry(pending, listed, pcPath, devicePath);
        // Count looks up groupOf[next], so next may move on only after it.
        Count(result, pending, listed);
        if (result.outcome == CopyOutcome::BothMissing || copyingStopped) {
            // The break skips the loop's own increment, and without this step the next Run would
            // handle the same name twice. If this was the last name, that Run finds none left and
            // goes straight to Finish.
            ++next;
            stop = result.outcome == CopyOutcome::BothMissing ? Stop::BothMissing
                                                              : Stop::CopyingStopped;
            break;
        }
    }
    if (stop == Stop::End)
        Finish();
    view.DrawNow();
    return stop;
}

// A side without the file keeps the default SideNow. With the clock at 12:00 the latest believable
// time is 12:05: a file of 12:04 is accepted, one of 12:06 is marked future.
SideNow SyncPass::SideOf(const std::optional<FILETIME> &written, uint64_t size,
                         const std::wstring &time, const FILETIME &latest) const
{
    SideNow now;
    if (written) {
        now.file = {true, size, *written, 0};
        now.time = time;
        now.future = CompareFileTime(&*written, &latest) > 0;
    }
    return now;
}

PassDecision SyncPass::Decide(const ListedName &listed, const FileTimes &times,
                              const std::wstring &pcPath, const std::wstring &devicePath)
{
    // Cleared for each name so that Hold cannot report the read error of an earlier one.
    unreadable.reset();
    const CaseGroup &group = *groupOf[next];
    // Two names on one side that differ only in case cannot be matched to one file on the other,
    // so they are held before any comparison.
    if (group.onPc > 1 || group.onDevice > 1) {
        HoldTwins(listed, pcPath, devicePath);
        PassDecision held;
        held.action = PassAction::Hold;
        held.reason = FailureReason::CaseTwin;
        return held;
    }
    const SideNow pc = SideOf(listed.pcWritten, listed.pcSize, times.pc, pcLatest);
    const SideNow device =
        SideOf(listed.deviceWritten, listed.deviceSize, times.device, deviceLatest);
    // Contents are read only if the deciding function asks for them. A failed read returns false
    // and leaves its details in unreadable for Hold. The reader refers to locals of this call and
    // must not outlive it.
    const ContentReader read = [&](Side side, SideNow *now) {
        const std::wstring &path = side == Side::Pc ? pcPath : devicePath;
        const DWORD error = engine.ReadContent(side, path, &now->file);
        if (error != ERROR_SUCCESS)
            unreadable = engine.FailureOf(side, path, error);
        return error == ERROR_SUCCESS;
    };
    // Stands in for the reader where names differ in case between the sides: every request fails,
    // and unreadable stays empty.
    const ContentReader none = [](Side, SideNow *) { return false; };
    const bool needsCopy = NeedsCopy(pc.time, device.time, threshold);
    // One side at or past the threshold is enough. A recorded name with both times below it gets
    // no deciding call and keeps the default decision.
    const bool recent = !(pc.time < threshold && device.time < threshold);
    const bool recordable = group.listed == 1;
    const RecordEntry *recorded =
        recordUsable && recordable ? record->Find(listed.name) : nullptr;
    PassDecision decision;
    if (!recordable)
        decision = DecideByTimes(pc, device, needsCopy, none);
    else if (!recorded)
        decision = DecideByTimes(pc, device, needsCopy, read);
    else if (recent)
        decision = DecideByRecord(*recorded, pc, device, read);
    // Leaves before the record is touched, so a held name keeps its last recorded state and comes
    // up again. Hold reports future times itself, which is why the notes below are for other names
    // only.
    if (decision.action == PassAction::Hold) {
        Hold(decision, pcPath, devicePath, pc, device);
        return decision;
    }
    // The sides already agree, so the state is recorded without a copy.
    if (decision.inStep)
        Remember(listed.name, decision.state);
    if (pc.future)
        summary.futureTimes.push_back({Side::Pc, pcPath, pc.time});
    if (device.future)
        summary.futureTimes.push_back({Side::Device, devicePath, device.time});
    return decision;
}

void SyncPass::Hold(const PassDecision &decision, const std::wstring &pcPath,
                    const std::wstring &devicePath, const SideNow &pc, const SideNow &device)
{
    switch (decision.reason) {
    case FailureReason::FutureTime:
        // Both sides can be ahead of their clocks, and each then gets its own entry.
        if (pc.future)
            summary.failures.push_back(
                {Side::Pc, pcPath, FailureReason::FutureTime, ERROR_SUCCESS, false, {}, pc.time});
        if (device.future)
            summary.failures.push_back({Side::Device, devicePath, FailureReason::FutureTime,
                                        ERROR_SUCCESS, false, {}, device.time});
        break;
    case FailureReason::SameTime:
        summary.failures.push_back(
            {Side::Pc, pcPath, FailureReason::SameTime, ERROR_SUCCESS, false, {}, pc.time});
        break;
    default:
        // For other reasons there is something to report only if a read failed; that name also
        // counts as not compared.
        if (unreadable) {
            summary.failures.push_back(*unreadable);
            ++summary.notCompared;
        }
        break;
    }
}

// Named once, at the first of them; none of them is copied or deleted.
void SyncPass::HoldTwins(const ListedName &listed, const std::wstring &pcPath,
                         const std::wstring &devicePath)
{
    CaseGroup &group = *groupOf[next];
    if (group.named)
        return;
    group.named = true;
    // If both sides have such names, the PC is the one reported.
    const bool onPc = group.onPc > 1;
    std::wstring others;
    // Goes through the whole list, but the named flag limits that to once for each group.
    for (const ListedName &other : names) {
        const bool onThatSide = onPc ? other.pcWritten.has_value() : other.deviceWritten.has_value();
        if (other.name != listed.name && onThatSide && Upper(other.name) == Upper(listed.name))
            others += (others.empty() ? L"" : L"、") + other.name;
    }
    summary.failures.push_back({onPc ? Side::Pc : Side::Device, onPc ? pcPath : devicePath,
                                FailureReason::CaseTwin, ERROR_SUCCESS, false, {}, others});
}

CopyResult SyncPass::Carry(const PassDecision &decision, const ListedName &listed,
                           const std::wstring &pcPath, const std::wstring &devicePath)
{
    switch (decision.action) {
    case PassAction::Copy:
        return engine.CopyAcross(decision.from == Side::Pc ? CopyDirection::ToDevice
                                                            : CopyDirection::ToPc,
                                 pcPath, devicePath, listed);
    case PassAction::Delete:
        return engine.DeleteOne(decision.deleted,
                                decision.deleted == Side::Pc ? pcPath : devicePath, listed);
    // The engine picks the direction here, so Count has to take it from the result and not from
    // the decision.
    default: return engine.CopyOne(pcPath, devicePath, &listed);
    }
}

void SyncPass::Remember(const std::wstring &name, const RecordEntry &state)
{
    // An entry absent on both sides has nothing left to compare with, so it is dropped rather than
    // stored.
    if (!state.pc.present && !state.device.present)
        record->Remove(name);
    else
        record->Set(name, state);
}

// Has to come before Run(true) after a stop: with the flag still up, Run would turn the pending
// copy into a Stopped failure.
void SyncPass::StartCopying()
{
    copyingStopped = false;
}

void SyncPass::StopCopying()
{
    // The flag ends Run between names, while RequestStop is meant for the copy under way.
    copyingStopped = true;
    engine.RequestStop();
}

void SyncPass::Count(const CopyResult &result, const PassDecision &decision,
                     const ListedName &listed)
{
    switch (result.outcome) {
    case CopyOutcome::Copied:
        ++(result.direction == CopyDirection::ToDevice ? summary.toDevice : summary.toPc);
        break;
    case CopyOutcome::Deleted: ++summary.deleted; break;
    case CopyOutcome::Failed:
    case CopyOutcome::BothMissing:
        summary.failures.push_back(result.failure);
        summary.notCompared += result.failure.reason == FailureReason::Unopenable;
        // Returns before the record is updated, so a failed name keeps its old state and the next
        // pass sees the difference again.
        return;
    case CopyOutcome::Unchanged: return;
    }
    // Names with a case variant stay out of the record, matching Decide, which does not look them
    // up.
    if (groupOf[next]->listed == 1)
        Remember(listed.name, result.after);
    if (decision.conflict) {
        // These times come from the listing made before the copy, so the conflict shows both files
        // as they were.
        const FileTimes times = SyncEngine::ReadTimes(listed);
        // A copy to the device means the PC's version was kept. After a deletion the result's
        // direction is not used, and decision.from names the side instead.
        const bool pcKept = result.outcome == CopyOutcome::Copied
                                ? result.direction == CopyDirection::ToDevice
                                : decision.from == Side::Pc;
        summary.conflicts.push_back({listed.name, times.pc, times.device,
                                     pcKept ? Side::Pc : Side::Device});
    }
}

// The record is written once every name was gone through, when it changed; a record that
// cannot be written leaves the last one, and what this pass carried across then reads as the same
// change on both sides.
void SyncPass::Finish()
{
    // Run can reach the end more than once; the flag keeps the record from being worked through
    // and saved again.
    if (finished || !record)
        return;
    finished = true;
    // Only a usable record vouches for whole listings; without that, a name not listed is no proof
    // that its file is gone.
    if (recordUsable) {
        // Names gone from both sides are in step too.
        std::unordered_set<std::wstring> listed;
        for (const ListedName &name : names)
            listed.insert(name.name);
        // Collected first, because removing entries while walking through them could break the
        // iteration.
        std::vector<std::wstring> gone;
        for (const auto &[name, entry] : record->Entries()) {
            if (WithinPeriod(options, name) && !listed.count(name))
                gone.push_back(name);
        }
        for (const std::wstring &name : gone)
            record->Remove(name);
    }
    if (record->Changed())
        record->Save();
}

const PassSummary &SyncPass::Summary()
{
    // The folder is asked for at each call, and the reference returned is to the live summary,
    // which later runs go on changing.
    summary.backupFolder = engine.BackupPassFolder();
    return summary;
}
