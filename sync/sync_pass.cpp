#include "sync_pass.h"
#include "backup_names.h"
#include "device_clock.h"
#include "time_text.h"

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
    engine.RemoveLeftovers(pcFolder, deviceFolder);
    if (keepBackups) {
        RemoveExpiredBackups(pcFolder, BackupDays(options.backupDays));
        // The backups live on the PC, so they are named by its clock, not the device's.
        SYSTEMTIME pcNow;
        GetLocalTime(&pcNow);
        engine.KeepBackups(pcFolder, pcNow);
    }
    names = engine.ListNames(options);
    next = 0;
}

SyncPass::Stop SyncPass::Run(bool copying)
{
    Stop stop = Stop::End;
    for (; next < names.size(); ++next) {
        const ListedName &listed = names[next];
        const std::wstring pcPath = NamePath(pcFolder, listed.name);
        const std::wstring devicePath = NamePath(deviceFolder, listed.name);
        // The name is recorded as a stopped failure and passed over, so the summary does not claim
        // that every copy was made.
        if (copyPending && copyingStopped) {
            // The window opened for this copy was closed before the copy began.
            copyPending = false;
            summary.failures.push_back(
                {Side::Pc, pcPath, FailureReason::Stopped, ERROR_CANCELLED, false, {}});
            continue;
        }
        if (copying && copyingStopped) {
            stop = Stop::CopyingStopped;
            break;
        }
        if (!copyPending) {
            FileTimes times = SyncEngine::ReadTimes(listed);
            view.ShowName(pcPath, times.pc, devicePath, times.device);
            if (!NeedsCopy(times.pc, times.device, threshold))
                continue;
            // Leaves next on this name. The following Run finds copyPending set, skips showing and
            // comparing, and goes straight to the copy.
            if (!copying) {
                copyPending = true;
                stop = Stop::CopyNeeded;
                break;
            }
        }
        copyPending = false;
        CopyResult result = engine.CopyOne(pcPath, devicePath, &listed);
        Count(result);
        if (result.outcome == CopyOutcome::BothMissing || copyingStopped) {
            // break skips the loop's own increment, so without this the next Run would handle the
            // finished name again.
            ++next;
            stop = result.outcome == CopyOutcome::BothMissing ? Stop::BothMissing
                                                              : Stop::CopyingStopped;
            break;
        }
    }
    view.DrawNow();
    return stop;
}

void SyncPass::StartCopying()
{
    copyingStopped = false;
}

void SyncPass::StopCopying()
{
    // Both are needed: the flag ends the loop in Run, while the request breaks off the copy under
    // way and is cleared when the engine starts another.
    copyingStopped = true;
    engine.RequestStop();
}

void SyncPass::Count(const CopyResult &result)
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
        break;
    case CopyOutcome::Unchanged: break;
    }
}

const PassSummary &SyncPass::Summary()
{
    // Asked anew on each call, as the engine may have kept its first old content since the last
    // one.
    summary.backupFolder = engine.BackupPassFolder();
    return summary;
}
