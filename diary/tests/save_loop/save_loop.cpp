// Saves one week through the diary's own week save, over and over until it is killed, each
// round with the other of every pane's two texts. The interrupted-save test kills it at
// random points and checks what the day files hold.
#include "data_files.h"
#include "panes.h"
#include "save_loop_texts.h"
#include "week_texts.h"

#include <windows.h>
#include <cwchar>

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2 || wcscpy_s(dataFolder, argv[1]) != 0)
        return 2;
    HWND host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (!host)
        return 3;
    // Both versions stand ready in fields of their own, so that the loop spends its time saving.
    HWND fields[2][kPaneCount];
    for (int version = 0; version < 2; ++version) {
        for (int i = 0; i < kPaneCount; ++i) {
            HWND field = CreateWindowExW(0, L"EDIT", L"",
                                         WS_CHILD | ES_MULTILINE | ES_WANTRETURN | ES_AUTOHSCROLL,
                                         0, 0, 200, 80, host, nullptr, GetModuleHandleW(nullptr),
                                         nullptr);
            if (!field)
                return 3;
            SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
            SetWindowTextW(field, SaveLoopText(i, version).c_str());
            fields[version][i] = field;
        }
    }
    // The week is saved as one shown with its files as they are now, which the loop itself keeps
    // writing.
    for (int i = 0; i < kPaneCount; ++i) {
        wchar_t path[kPathLength];
        int kind = i == kMemoPane ? kWeeklyMemoFile : kEntryFile;
        if (!DiaryFilePath(kSaveLoopWeek + i, kind, path, kPathLength) ||
            StampOfDayFile(path, &panes[i].stored) != kStatusOk)
            return 4;
    }
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, kSaveLoopReady);
    if (ready)
        SetEvent(ready);
    for (int version = 0;; version ^= 1) {
        for (int i = 0; i < kPaneCount; ++i) {
            panes[i].textEdit = fields[version][i];
            SendMessageW(panes[i].textEdit, EM_SETMODIFY, TRUE, 0);
        }
        SaveWeek(kSaveLoopWeek);
    }
}
