#pragma once
#include <windows.h>

#include <string>

// The help viewer: one window showing a help page as formatted text, its links followed by a
// tap or by Tab and Enter; "戻る" (or Backspace, Alt+Left) goes back, "目次" shows the page it
// was started with. Links to pages open in the viewer, web addresses in the browser program.

// Control identifiers of the viewer's children.
constexpr int kHelpBackButton = 1;
constexpr int kHelpContentsButton = 2;
constexpr int kHelpPageText = 3;

constexpr wchar_t kHelpViewerClass[] = L"VemoHelpViewer";

// Opens the viewer on its contents page; null, after a message, when the page cannot be shown.
HWND OpenHelpViewer(HINSTANCE instance, const std::wstring &contentsPage);
// The viewer's keys: true when the message was one and has been handled.
bool HandleHelpViewerKey(const MSG &message);
// Opens the viewer and runs it until it is closed; the program's exit code.
int RunHelpViewer(HINSTANCE instance, const std::wstring &contentsPage, int show);
