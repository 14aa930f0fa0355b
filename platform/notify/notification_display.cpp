/*
 * Presents due notifications as dialogs, sounds and a small light in the corner of the screen, and
 * reports the user's answers. ShowDueNotifications receives the full due list and replaces shown
 * with it, keeping the dialogs of entries that stay. An answer, from a dialog or from a tap on the
 * light, marks the entry and starts its program. After either change the looping sound and the
 * light are worked out afresh from shown. StartNotificationDisplay comes first, and the message
 * loop must offer its messages to RouteNotificationDialogMessage.
 */
#include "notification_display.h"

#include "notify_client.h"
#include "program_start.h"
#include "resource.h"

#include <mmsystem.h>

#include <algorithm>

namespace {

constexpr wchar_t kIndicatorClass[] = L"VemoNotificationLight";
constexpr wchar_t kIndicatorTitle[] = L"通知ランプ";
constexpr int kIndicatorSize = 16;
constexpr COLORREF kIndicatorColor = RGB(255, 64, 0);

// Owns the dialog, which is null when none was asked for, when it could not be created or once the
// notification is answered.
struct ShownNotification {
    UserNotification notification;
    HWND dialog;
};

HINSTANCE displayInstance;
HBRUSH indicatorBrush;
HWND indicator;
std::vector<ShownNotification> shown;
std::wstring loopingSound; // empty when no sound is looping

// Without an audio device the sound fails at once; the dialog and the light still show, so
// there is nothing more to do about it.
void PlaySoundFile(const std::wstring &sound, bool loop)
{
    // SND_ASYNC returns at once, so the dialogs stay responsive; SND_NODEFAULT keeps Windows from
    // playing its default sound when the file is missing.
    PlaySoundW(sound.c_str(), nullptr,
               SND_FILENAME | SND_ASYNC | SND_NODEFAULT | (loop ? SND_LOOP : 0));
}

void UpdateLoopingSound()
{
    std::wstring wanted;
    for (const ShownNotification &entry : shown) {
        const UserNotification &notification = entry.notification;
        if (!notification.answered && (notification.flags & PUN_SOUND) &&
            (notification.flags & PUN_REPEAT) && !notification.sound.empty()) {
            // One sound loops at a time, and the first unanswered entry in the list decides which.
            wanted = notification.sound;
            break;
        }
    }
    // Leaves a running loop alone instead of starting it over. If two notifications share a sound,
    // answering one lets it play on for the other.
    if (wanted == loopingSound)
        return;
    loopingSound = wanted;
    if (wanted.empty())
        PlaySoundW(nullptr, nullptr, 0);
    else
        PlaySoundFile(wanted, true);
}

// The light burns for notifications that ask for it until they are answered, whether or not
// their program then handles them; it also stands in for a sound that has no dialog to answer it.
void UpdateIndicator()
{
    bool wanted = false;
    for (const ShownNotification &entry : shown) {
        const UserNotification &notification = entry.notification;
        // The second case gives the user something to tap: a notification with just a sound could
        // not be answered otherwise.
        if (!notification.answered &&
            ((notification.flags & PUN_LED) || ((notification.flags & PUN_SOUND) && !entry.dialog)))
            wanted = true;
    }
    if (indicator)
        ShowWindow(indicator, wanted ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void AnswerNotification(ShownNotification &entry)
{
    if (entry.notification.answered)
        return;
    // Set before anything else, so that a repeated call for this entry returns at once and the
    // program is started once.
    entry.notification.answered = true;
    if (entry.dialog) {
        // The dialog is modeless, so it is ended with DestroyWindow and not EndDialog.
        DestroyWindow(entry.dialog);
        entry.dialog = nullptr;
    }
    MarkNotificationAnswered(entry.notification.handle);
    // A program that cannot be started will never handle it, so it goes now.
    if (!StartProgramWith(entry.notification.application,
                          std::wstring(kAppRunToHandleNotification) + L" " +
                              std::to_wstring(entry.notification.handle)))
        RemoveUserNotification(entry.notification.handle);
}

void AnswerDialog(HWND dialog)
{
    for (ShownNotification &entry : shown) {
        if (entry.dialog == dialog)
            AnswerNotification(entry);
    }
    UpdateLoopingSound();
    UpdateIndicator();
}

void AnswerAll()
{
    for (ShownNotification &entry : shown)
        AnswerNotification(entry);
    UpdateLoopingSound();
    UpdateIndicator();
}

INT_PTR CALLBACK NotificationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND:
        // OK, Esc and the close box all answer the notification.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            AnswerDialog(dialog);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

LRESULT CALLBACK IndicatorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONUP) {
        AnswerAll();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// GetWindowRect gives screen coordinates, but SetWindowPos places a child relative to its parent's
// client area. The rectangle is converted as two points, its top left and bottom right corners.
RECT ChildRect(HWND dialog, HWND child)
{
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

// The template leaves room for a few lines; a longer text makes the dialog taller, up to the
// height of the screen, and the dialog is centred again.
void FitDialogToText(HWND dialog, const std::wstring &text)
{
    HWND label = GetDlgItem(dialog, IDC_NOTIFICATION_TEXT);
    HWND button = GetDlgItem(dialog, IDOK);
    HDC dc = label && button ? GetDC(label) : nullptr;
    if (!dc)
        return;
    RECT labelRect = ChildRect(dialog, label);
    RECT needed{0, 0, labelRect.right - labelRect.left, 0};
    HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(label, WM_GETFONT, 0, 0)));
    // DT_CALCRECT draws nothing: it wraps the text at the label's width and puts the height needed
    // into needed.bottom. This requires the label's own font, selected above.
    DrawTextW(dc, text.c_str(), -1, &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
    SelectObject(dc, oldFont);
    ReleaseDC(label, dc);

    RECT window;
    GetWindowRect(dialog, &window);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // A label 60 high whose text needs 100 asks for 40 more; if the dialog is 200 high on a screen
    // of 220, it gets 20. Zero or less means that the template's size stays.
    int extra = std::min<int>(needed.bottom - (labelRect.bottom - labelRect.top),
                              screenHeight - (window.bottom - window.top));
    if (extra <= 0)
        return;
    RECT buttonRect = ChildRect(dialog, button);
    SetWindowPos(label, nullptr, 0, 0, labelRect.right - labelRect.left,
                 labelRect.bottom - labelRect.top + extra, SWP_NOMOVE | SWP_NOZORDER);
    // Moved down by as much as the label grew, so the two keep their distance.
    SetWindowPos(button, nullptr, buttonRect.left, buttonRect.top + extra, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
    int width = window.right - window.left;
    int height = window.bottom - window.top + extra;
    SetWindowPos(dialog, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (screenHeight - height) / 2, width, height, SWP_NOZORDER);
}

HWND CreateNotificationDialog(const UserNotification &notification)
{
    HWND dialog = CreateDialogParamW(displayInstance, MAKEINTRESOURCEW(IDD_NOTIFICATION), nullptr,
                                     NotificationDialogProc, 0);
    if (!dialog)
        return nullptr;
    SetWindowTextW(dialog, notification.title.c_str());
    SetDlgItemTextW(dialog, IDC_NOTIFICATION_TEXT, notification.text.c_str());
    // Text and size are settled before ShowWindow, so the dialog does not visibly jump.
    FitDialogToText(dialog, notification.text);
    ShowWindow(dialog, SW_SHOW);
    SetForegroundWindow(dialog);
    return dialog;
}

ShownNotification Present(const UserNotification &notification)
{
    ShownNotification entry{notification, nullptr};
    // Answered earlier and still on the list: it is recorded without dialog or sound, so the user
    // is not asked again.
    if (notification.answered)
        return entry;
    if (notification.flags & PUN_DIALOG)
        entry.dialog = CreateNotificationDialog(notification);
    // A sound that plays once belongs here because Present runs when an entry first appears;
    // repeating sounds are left to UpdateLoopingSound.
    if ((notification.flags & PUN_SOUND) && !(notification.flags & PUN_REPEAT) &&
        !notification.sound.empty())
        PlaySoundFile(notification.sound, false);
    return entry;
}

} // namespace

bool StartNotificationDisplay(HINSTANCE instance)
{
    displayInstance = instance;
    indicatorBrush = CreateSolidBrush(kIndicatorColor);
    WNDCLASSW indicatorClass{};
    indicatorClass.lpfnWndProc = IndicatorProc;
    indicatorClass.hInstance = instance;
    indicatorClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    indicatorClass.hbrBackground = indicatorBrush;
    indicatorClass.lpszClassName = kIndicatorClass;
    if (!indicatorBrush || !RegisterClassW(&indicatorClass))
        return false;
    // Created hidden at the top right, 16 pixels from the edge; UpdateIndicator shows it when
    // needed. WS_EX_NOACTIVATE lets a tap reach it without taking the focus from the program in
    // front.
    indicator = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                kIndicatorClass, kIndicatorTitle, WS_POPUP | WS_BORDER,
                                GetSystemMetrics(SM_CXSCREEN) - kIndicatorSize, 0, kIndicatorSize,
                                kIndicatorSize, nullptr, nullptr, instance, nullptr);
    return indicator != nullptr;
}

void ShowDueNotifications(const std::vector<UserNotification> &due)
{
    // Built in the order of due, which therefore also decides whose sound loops.
    std::vector<ShownNotification> next;
    for (const UserNotification &notification : due) {
        bool kept = false;
        for (ShownNotification &entry : shown) {
            if (entry.notification == notification) {
                next.push_back(entry);
                entry.dialog = nullptr; // now owned by next
                kept = true;
            }
        }
        if (!kept)
            next.push_back(Present(notification));
    }
    // Dialogs still held by the old list belong to notifications that are no longer due.
    for (const ShownNotification &entry : shown) {
        if (entry.dialog)
            DestroyWindow(entry.dialog);
    }
    shown = next;
    UpdateLoopingSound();
    UpdateIndicator();
}

// True means that the message has been dealt with and must not be translated or dispatched again.
// This is what makes Tab, Enter and Esc work in the modeless dialogs.
bool RouteNotificationDialogMessage(MSG *message)
{
    for (const ShownNotification &entry : shown) {
        if (entry.dialog && IsDialogMessageW(entry.dialog, message))
            return true;
    }
    return false;
}

void EndNotificationDisplay()
{
    // An empty list closes the remaining dialogs and stops a looping sound, without marking
    // anything as answered.
    ShowDueNotifications({});
    if (indicator)
        DestroyWindow(indicator);
    indicator = nullptr;
    if (indicatorBrush)
        DeleteObject(indicatorBrush);
    indicatorBrush = nullptr;
}
