#pragma once
#include "minute_stamp.h"

#include <windows.h>
#include <string>
#include <vector>

// The registrations the notification service acts on, kept in the device's registry so that
// they outlive the service:
//   HKCU\Software\Vemo\Notifications               "LastHandle", "Change", "Seen" DWORD
//   ...\RunAtTime      one value per program path: REG_SZ "yyyy-mm-dd hh:mm"
//   ...\User\<handle>  "Application", "Time", "Title", "Text", "Sound" REG_SZ; "Flags",
//                      "Answered" DWORD
// Entries that cannot be read back are left out. Each call below holds the store's lock; a caller
// that combines calls holds a NotificationStoreLock around them (the lock is re-entrant).

inline constexpr wchar_t kNotificationStoreKey[] = L"Software\\Vemo\\Notifications";

struct TimedStart {
    std::wstring application;
    MinuteStamp due;
};

struct UserNotification {
    DWORD handle = 0;
    std::wstring application;
    MinuteStamp due = 0;
    DWORD flags = 0;
    std::wstring title;
    std::wstring text;
    std::wstring sound;
    bool answered = false;

    bool operator==(const UserNotification &) const = default;
};

// Holds the store's named mutex for its lifetime; Held() is false when it could not be taken.
class NotificationStoreLock {
public:
    NotificationStoreLock();
    ~NotificationStoreLock();
    NotificationStoreLock(const NotificationStoreLock &) = delete;
    NotificationStoreLock &operator=(const NotificationStoreLock &) = delete;
    bool Held() const { return held; }

private:
    HANDLE mutex;
    bool held = false;
};

bool StoreTimedStart(const std::wstring &application, MinuteStamp due);
// Removing a start that is not registered succeeds.
bool CancelTimedStart(const std::wstring &application);
std::vector<TimedStart> ReadTimedStarts();

// Stores a new notification (handle 0 in the entry) or replaces the one with the entry's
// handle; gives the handle, or 0 when it failed or there was nothing to replace.
DWORD StoreUserNotification(UserNotification notification);
std::vector<UserNotification> ReadUserNotifications();
// False when there is no readable notification with that handle.
bool ReadUserNotification(DWORD handle, UserNotification *notification);
bool MarkNotificationAnswered(DWORD handle);
// Removes every notification of the program (compared without letter case, as paths are).
bool RemoveAppNotifications(const std::wstring &application);
bool RemoveUserNotification(DWORD handle);

// How a client learns that the service has taken what it stored: the client notes a change
// after storing, the service notes the last change it had noted before each look at the store.
// NoteStoreChange gives the change's number, 0 when it could not be noted.
DWORD NoteStoreChange();
DWORD ReadStoreChange();
bool NoteStoreSeen(DWORD change);
// Whether the service has looked at the store since the change was noted.
bool StoreChangeSeen(DWORD change);
