#include "dialog_template.h"

#include "caption_fit.h"

#include <gtest/gtest.h>


namespace {

INT_PTR CALLBACK PlainDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// Every dialog of the diary fits the smallest screen it runs on, 640 x 240, and its caption
// shows its whole text beside the caption's buttons. (The month view takes the main window's
// size when it opens; the calendar's own caption is checked with the calendar.)
TEST(DialogFit, EveryDialogFitsTheSmallScreenWithItsWholeCaption)
{
    const int dialogs[] = {102, 119, 120, 121, 123, 124, 125, 126, 129, 136, 140};
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (int id : dialogs) {
        SCOPED_TRACE(id);
        const DLGTEMPLATE *dialogTemplate = LoadDialogTemplate(instance, id);
        ASSERT_TRUE(dialogTemplate);
        HWND dialog = CreateDialogIndirectParamW(instance, dialogTemplate, nullptr, PlainDialogProc, 0);
        ASSERT_TRUE(dialog);
        AddCaptionOkButton(dialog);
        RECT place;
        GetWindowRect(dialog, &place);
        EXPECT_LE(place.right - place.left, 640);
        EXPECT_LE(place.bottom - place.top, 240);
        EXPECT_TRUE(ShowsWholeCaption(dialog));
        DestroyWindow(dialog);
    }
}

} // namespace
