/*
 * Decides what to do with one name from the state of its file on both sides, without touching
 * either file. DecideByRecord compares each side with what the record holds and acts on which of
 * them changed; DecideByTimes works from the two current files alone. Content is read through the
 * given reader only where size and time cannot settle the question. The sides are passed by value,
 * so hashes gathered on the way reach the caller only through the state of an in-step decision.
 */
#include "decision.h"

namespace {

PassDecision Act(PassAction action)
{
    PassDecision decision;
    decision.action = action;
    return decision;
}

PassDecision Hold(FailureReason reason, bool conflict = false)
{
    PassDecision decision = Act(PassAction::Hold);
    decision.reason = reason;
    decision.conflict = conflict;
    return decision;
}

PassDecision CopyFrom(Side from, bool conflict = false)
{
    PassDecision decision = Act(PassAction::Copy);
    decision.from = from;
    decision.conflict = conflict;
    return decision;
}

PassDecision InStep(const SideNow &pc, const SideNow &device)
{
    PassDecision decision;
    decision.inStep = true;
    // The state holds both files as they are now, with the hashes taken from the record or read
    // during the decision.
    decision.state = {pc.file, device.file};
    return decision;
}

bool Hashed(Side side, SideNow *now, const ContentReader &read)
{
    // An absent file has no content to read and counts as done. A successful read is not repeated;
    // a failed one leaves hashed false.
    if (!now->file.present || now->hashed)
        return true;
    now->hashed = read(side, now);
    return now->hashed;
}

// Whether the side's file is other than the record says. A file whose size and time match is
// taken as it was without reading it; one whose time alone moved is read to tell. False when
// that read failed.
bool ChangeOf(Side side, const FileState &recorded, SideNow *now, const ContentReader &read,
              bool *changed)
{
    *changed = true;
    // A different presence or size proves a change without reading, so such a file leaves here
    // without a fresh hash.
    if (recorded.present != now->file.present || recorded.size != now->file.size)
        return true;
    if (!now->file.present || SameSizeAndTime(recorded, now->file)) {
        // Taking over the recorded hash gives an in-step state its hash without opening the file.
        now->file.hash = recorded.hash;
        now->hashed = true;
        *changed = false;
        return true;
    }
    // The size matches but the time moved, so only the content can tell: a file saved again with
    // the same bytes counts as unchanged.
    if (!Hashed(side, now, read))
        return false;
    *changed = now->file.size != recorded.size || now->file.hash != recorded.hash;
    return true;
}

Side Other(Side side)
{
    return side == Side::Pc ? Side::Device : Side::Pc;
}

} // namespace

PassDecision DecideByRecord(const RecordEntry &recorded, SideNow pc, SideNow device,
                            const ContentReader &read)
{
    bool pcChanged = false, deviceChanged = false;
    // An unread side could hide an edit, so nothing is copied or deleted when either comparison
    // fails.
    if (!ChangeOf(Side::Pc, recorded.pc, &pc, read, &pcChanged) ||
        !ChangeOf(Side::Device, recorded.device, &device, read, &deviceChanged))
        return Hold(FailureReason::Other);
    if (!pcChanged && !deviceChanged)
        return InStep(pc, device);
    // With one side changed, that side is the source: its edited or new file is copied over, and
    // its deletion is carried to the other side.
    if (pcChanged != deviceChanged) {
        const Side changed = pcChanged ? Side::Pc : Side::Device;
        const bool changedPresent = pcChanged ? pc.file.present : device.file.present;
        const bool otherPresent = pcChanged ? device.file.present : pc.file.present;
        if (changedPresent)
            return CopyFrom(changed);
        // The changed side lost its file and the other had none to begin with, so there is nothing
        // left to delete.
        if (!otherPresent)
            return InStep(pc, device);
        PassDecision decision = Act(PassAction::Delete);
        decision.deleted = Other(changed);
        return decision;
    }
    // Both sides deleted the file, so they already agree.
    if (!pc.file.present && !device.file.present)
        return InStep(pc, device);
    // Edited on one side and deleted on the other: the edit is kept on both.
    if (!pc.file.present || !device.file.present)
        return CopyFrom(pc.file.present ? Side::Pc : Side::Device, true);
    // Both changed, possibly found by size alone, so the hashes may still be missing and are
    // needed for the comparison below.
    if (!Hashed(Side::Pc, &pc, read) || !Hashed(Side::Device, &device, read))
        return Hold(FailureReason::Other);
    // The same change on both sides, as a pass ended before its record was written leaves it.
    if (pc.file.size == device.file.size && pc.file.hash == device.file.hash)
        return InStep(pc, device);
    // This must come before the times are compared: a time ahead of its clock would win over a
    // correct one.
    if (pc.future || device.future)
        return Hold(FailureReason::FutureTime, true);
    if (pc.time == device.time)
        return Hold(FailureReason::SameTime, true);
    // Both files were edited differently, so the later time wins, and the conflict flag marks that
    // the other edit is being replaced.
    return CopyFrom(pc.time > device.time ? Side::Pc : Side::Device, true);
}

PassDecision DecideByTimes(SideNow pc, SideNow device, bool needsCopy, const ContentReader &read)
{
    // A needed copy is left to the times, unless one of them lies ahead of its clock and cannot be
    // relied on to decide.
    if (needsCopy)
        return pc.future || device.future ? Hold(FailureReason::FutureTime)
                                          : Act(PassAction::ByTimes);
    // Equal times alone do not prove equal content, so both files are read as well. With different
    // times neither is opened.
    const bool equal = pc.file.present && device.file.present && pc.time == device.time;
    if (equal && Hashed(Side::Pc, &pc, read) && Hashed(Side::Device, &device, read) &&
        pc.file.size == device.file.size && pc.file.hash == device.file.hash)
        return InStep(pc, device);
    // Different times, different content and a failed read all end here with a default
    // PassDecision, not a Hold.
    return {};
}
