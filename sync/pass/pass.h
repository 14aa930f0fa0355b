#pragma once
#include "decision.h"
#include "record.h"
#include "summary.h"
#include "engine.h"

#include <string>
#include <unordered_map>
#include <vector>

// How a pass reports its progress to whoever runs it (the windows implement it); the pass knows
// nothing else of them.
class PassView {
public:
    virtual ~PassView() = default;
    // The name the pass is at; called for every name.
    virtual void ShowName(const std::wstring &pcPath, const std::wstring &pcTime,
                          const std::wstring &devicePath, const std::wstring &deviceTime) = 0;
    // For the engine's progress while a copy works (SyncEngine::SetProgress), so that the caller
    // can draw and take clicks; a click that stops the copying comes back as StopCopying.
    virtual void KeepDrawing() = 0;
    // Draws the name the pass is at now: the pass is about to give the thread back.
    virtual void DrawNow() = 0;
};

// A pass run without windows shows nothing.
class NoPassView : public PassView {
public:
    void ShowName(const std::wstring &, const std::wstring &, const std::wstring &,
                  const std::wstring &) override
    {
    }
    void KeepDrawing() override {}
    void DrawNow() override {}
};

// One pass over the names of a run, gone through in runs: one that stops at the first name that
// needs a copy, and one that copies. Each name is decided from the record of the last pass
// (record.h) where it holds the name, by the times where it does not; the record is written
// again, when it changed, once the pass has gone through every name.
class SyncPass {
public:
    enum class Stop {
        End,            // every name was gone through
        CopyNeeded,     // the name the pass is at needs a copy, left for a copying run
        BothMissing,    // neither file of the name just tried was there any more
        CopyingStopped, // the copying was stopped
    };

    SyncPass(SyncEngine &engine, const SyncOptions &options, PassView &view);

    // Removes what an earlier run left half-written on both sides and the old contents kept
    // longer than the state file says, then lists the names and reads the record.
    void Start();
    // Goes on through the names from the one the pass is at. With copying it copies each name
    // that needs it; without, it stops at such a name. The view shows the name it stops at.
    Stop Run(bool copying);
    // A copying run begins: the copies it makes may be stopped from now on.
    void StartCopying();
    // Stops the copy under way and ends the copying run; a copy not yet begun is not made.
    void StopCopying();
    // For measuring what keeping old contents costs: this pass keeps none.
    void KeepNoBackups() { keepBackups = false; }
    // The summary, complete once Run gave End.
    const PassSummary &Summary();

private:
    // Names that differ only in letter case: twins on one side are held; one spelling on each
    // side is decided by the times, as the two opens find the same file.
    struct CaseGroup {
        int onPc = 0;
        int onDevice = 0;
        int listed = 0;
        bool named = false;
    };

    PassDecision Decide(const ListedName &listed, const FileTimes &times,
                        const std::wstring &pcPath, const std::wstring &devicePath);
    SideNow SideOf(const std::optional<FILETIME> &written, uint64_t size,
                   const std::wstring &time, const FILETIME &latest) const;
    // Whether the record may say what was deleted: both folders were listed whole, and neither
    // lists none of the files the record holds there.
    bool RecordUsable() const;
    void FindCaseTwins();
    void HoldTwins(const ListedName &listed, const std::wstring &pcPath,
                   const std::wstring &devicePath);
    void Hold(const PassDecision &decision, const std::wstring &pcPath,
              const std::wstring &devicePath, const SideNow &pc, const SideNow &device);
    CopyResult Carry(const PassDecision &decision, const ListedName &listed,
                     const std::wstring &pcPath, const std::wstring &devicePath);
    void Remember(const std::wstring &name, const RecordEntry &state);
    void Count(const CopyResult &result, const PassDecision &decision, const ListedName &listed);
    void Finish();

    SyncEngine &engine;
    const SyncOptions &options;
    PassView &view;
    std::wstring pcFolder;
    std::wstring deviceFolder;
    std::wstring threshold;
    std::vector<ListedName> names;
    size_t next = 0;
    bool copyPending = false; // the name at next was shown and needs a copy
    PassDecision pending;     // what was decided for it
    bool copyingStopped = false;
    bool keepBackups = true;
    PassSummary summary;
    std::optional<PassRecord> record;
    bool recordUsable = false;
    bool finished = false;
    std::unordered_map<std::wstring, CaseGroup> caseGroups; // by the upper-case name
    std::vector<CaseGroup *> groupOf; // by place in names; a name listed alone may be recorded
    FILETIME pcLatest{};     // file times after these cannot be right
    FILETIME deviceLatest{};
    std::optional<CopyFailure> unreadable; // why the last content read failed
};
