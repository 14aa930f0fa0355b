#pragma once
#include "pass_summary.h"
#include "sync_engine.h"

#include <string>
#include <vector>

// What the windows show of a pass: the name it is at, drawn now and then.
class PassView {
public:
    virtual ~PassView() = default;
    // The name the pass is at; called for every name.
    virtual void ShowName(const std::wstring &pcPath, const std::wstring &pcTime,
                          const std::wstring &devicePath, const std::wstring &deviceTime) = 0;
    // Called often while a copy works, so that the windows can draw and take clicks.
    virtual void KeepDrawing() = 0;
    // Draws the name the pass is at now: the pass is about to leave the thread to a window.
    virtual void DrawNow() = 0;
};

// One pass over the names of a run, shared by the compare window (which goes through the names)
// and the copy window (which copies them).
class SyncPass {
public:
    enum class Stop {
        End,            // every name was gone through
        CopyNeeded,     // the name the pass is at needs a copy, left for the copy window
        BothMissing,    // neither file of the name just tried was there any more
        CopyingStopped, // the copy window was closed
    };

    SyncPass(SyncEngine &engine, const SyncOptions &options, PassView &view);

    // Removes what an earlier run left half-written on both sides and the old contents kept
    // longer than the state file says, then lists the names.
    void Start();
    // Goes on through the names from the one the pass is at. With copying it copies each name
    // that needs it; without, it stops at such a name. The view shows the name it stops at.
    Stop Run(bool copying);
    // A copy window opened: the copies it makes may be stopped from now on.
    void StartCopying();
    // Stops the copy under way and ends the copying run; a copy not yet begun is not made.
    void StopCopying();
    // For measuring what keeping old contents costs: this pass keeps none.
    void KeepNoBackups() { keepBackups = false; }
    // The summary, complete once Run gave End.
    const PassSummary &Summary();

private:
    void Count(const CopyResult &result);

    SyncEngine &engine;
    const SyncOptions &options;
    PassView &view;
    std::wstring pcFolder;
    std::wstring deviceFolder;
    std::wstring threshold;
    std::vector<ListedName> names;
    size_t next = 0;
    bool copyPending = false; // the name at next was shown and needs a copy
    bool copyingStopped = false;
    bool keepBackups = true;
    PassSummary summary;
};
