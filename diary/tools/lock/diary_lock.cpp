#include "diary_state.h"
#include "key_dialogs.h"
#include "messages.h"
#include "modal_dialog.h"
#include "settings.h"
#include "tools.h"

#include <imm.h>

namespace {

// Set while the key is asked for, so that the prompt never opens twice at once.
bool promptOpen;

} // namespace

bool CheckLockAtStart(HWND mainWindow)
{
    if (promptOpen)
        return false;
    if (!DiaryHasKey())
        return true;
    promptOpen = true;
    bool unlocked = RunKeyEntryDialog(diary.instance, mainWindow) == IDOK;
    if (!unlocked) {
        diary.exitCode = kExitWrongKey;
        SendMessageW(mainWindow, WM_CLOSE, 0, 0);
    }
    promptOpen = false;
    if (!unlocked)
        return false;
    // The key an older version kept in clear leaves the file now that it was given.
    StatusCode status = SaveSealedKey();
    if (status != kStatusOk)
        ReportStatus(mainWindow, status);
    return true;
}

void LockSettingsCommand()
{
    // The dialog's new-key box has no input method; the user's own state comes back after it.
    HIMC context = ImmGetContext(diary.mainWindow);
    BOOL wasOpen = context ? ImmGetOpenStatus(context) : FALSE;
    RunKeySetupDialog(diary.instance, diary.mainWindow);
    FocusWeekPane();
    if (context) {
        ImmSetOpenStatus(context, wasOpen);
        ImmReleaseContext(diary.mainWindow, context);
    }
}
