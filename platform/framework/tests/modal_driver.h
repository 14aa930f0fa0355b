#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "framework.h"

// The application object of the tests: its name is the caption of the framework's boxes.
inline constexpr wchar_t kTestAppName[] = L"FrameworkTests";
class TestApplication : public CApplication {
public:
    TestApplication() : CApplication(kTestAppName) {}
    BOOL InitInstance() override { return FALSE; }
};

using DialogStep = std::function<void(HWND dialog)>;

// Runs the dialog modally and performs the steps one per timer tick from inside its modal
// loop. A dialog still open a while after the last step is ended with kDialogLeftOpen.
inline constexpr INT_PTR kDialogLeftOpen = -2;
INT_PTR RunModal(CDialog &dialog, std::vector<DialogStep> steps);

// Steps the tests share.
void ClickButton(HWND dialog, int id);        // as a tap on the button
void SetControlText(HWND dialog, int id, const wchar_t *text);
