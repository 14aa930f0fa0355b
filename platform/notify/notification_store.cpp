/*
 * Stores timed starts and user notifications as registry values and keys of the current user,
 * shared between processes under one named mutex. Each exported function takes the lock first and
 * then opens its key, so on return the key is closed before the lock is let go. Readers collect
 * the names under a key before they read the entries, and drop an entry that does not parse.
 * Failure is reported through the return value as false, 0 or an empty list. The Change and Seen
 * numbers let a client find out whether what it stored has been looked at.
 */
#include "notification_store.h"

#include <cwchar>

namespace {

// The lock works only among processes that open the mutex under this very name.
constexpr wchar_t kStoreMutexName[] = L"VemoNotificationStore";
constexpr wchar_t kTimedStartsKey[] = L"Software\\Vemo\\Notifications\\RunAtTime";
constexpr wchar_t kUserNotificationsKey[] = L"Software\\Vemo\\Notifications\\User";
constexpr wchar_t kLastHandleValue[] = L"LastHandle";
constexpr wchar_t kChangeValue[] = L"Change";
constexpr wchar_t kSeenValue[] = L"Seen";
constexpr DWORD kLockWaitMs = 10000;

// Owns one registry handle and closes it on destruction; copying is deleted because two owners
// would close the same handle twice. Create or Open is to succeed at most once per object, as a
// second success would overwrite the first handle without closing it.
class RegistryKey {
public:
    RegistryKey() = default;
    ~RegistryKey()
    {
        if (key)
            RegCloseKey(key);
    }
    RegistryKey(const RegistryKey &) = delete;
    RegistryKey &operator=(const RegistryKey &) = delete;

    bool Create(const std::wstring &path)
    {
        // Creates missing parent keys as well and opens the key if it already exists; option 0
        // makes a new key non-volatile, so it survives a restart.
        return RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE,
                               nullptr, &key, nullptr) == ERROR_SUCCESS;
    }
    bool Open(const std::wstring &path)
    {
        return RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ | KEY_WRITE, &key) ==
               ERROR_SUCCESS;
    }
    HKEY Get() const { return key; }

private:
    HKEY key = nullptr;
};

bool WriteString(HKEY key, const wchar_t *name, const std::wstring &value)
{
    // The registry counts bytes and wants the terminator included: "ab" is passed as 6 bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
           ERROR_SUCCESS;
}

bool WriteNumber(HKEY key, const wchar_t *name, DWORD value)
{
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
}

// Asks for the size first, then reads into a buffer made for it; *value changes only on success.
bool ReadString(HKEY key, const wchar_t *name, std::wstring *value)
{
    DWORD size = 0;
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, nullptr, &size) != ERROR_SUCCESS)
        return false;
    // The spare character keeps the buffer from being empty. For "ab" the reported 6 bytes give 4
    // characters, and the resize below cuts the text back to 2.
    std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS)
        return false;
    text.resize(wcsnlen(text.c_str(), text.size()));
    *value = text;
    return true;
}

// A value of another type fails like a missing one, so callers that can do without it set a
// default beforehand.
bool ReadNumber(HKEY key, const wchar_t *name, DWORD *value)
{
    DWORD size = sizeof(*value);
    return RegGetValueW(key, nullptr, name, RRF_RT_REG_DWORD, nullptr, value, &size) ==
           ERROR_SUCCESS;
}

std::wstring UserNotificationKey(DWORD handle)
{
    return std::wstring(kUserNotificationsKey) + L"\\" + std::to_wstring(handle);
}

// A notification key is named by its handle in decimal; anything else is not ours.
bool ParseHandle(const wchar_t *name, DWORD *handle)
{
    // At most nine digits keeps the number well inside a DWORD and matches the highest handle
    // given out, 999999999.
    if (!*name || wcslen(name) > 9 || wcsspn(name, L"0123456789") != wcslen(name))
        return false;
    *handle = static_cast<DWORD>(wcstoul(name, nullptr, 10));
    return *handle != 0;
}

// Stops at the first write that fails. The answered mark is written too, so replacing an answered
// notification with an entry that is not answered clears the mark.
bool WriteUserNotification(HKEY key, const UserNotification &notification)
{
    return WriteString(key, L"Application", notification.application) &&
           WriteString(key, L"Time", FormatMinuteStamp(notification.due)) &&
           WriteNumber(key, L"Flags", notification.flags) &&
           WriteString(key, L"Title", notification.title) &&
           WriteString(key, L"Text", notification.text) &&
           WriteString(key, L"Sound", notification.sound) &&
           WriteNumber(key, L"Answered", notification.answered ? 1 : 0);
}

// The next free handle after the last one given out; 0 when none could be taken.
DWORD TakeNewHandle()
{
    // The caller must hold the store lock, or two processes could settle on the same number.
    RegistryKey root;
    if (!root.Create(kNotificationStoreKey))
        return 0;
    DWORD handle = 0;
    ReadNumber(root.Get(), kLastHandleValue, &handle);
    // Handles whose key still exists are stepped over: with LastHandle 6 and a key named 7, 7 is
    // tried and 8 is given out. After 999999999 the search goes on at 1; 1000 used handles in a
    // row end it with 0.
    for (int tries = 0; tries < 1000; ++tries) {
        handle = handle >= 999999999 ? 1 : handle + 1;
        RegistryKey existing;
        if (!existing.Open(UserNotificationKey(handle)))
            return WriteNumber(root.Get(), kLastHandleValue, handle) ? handle : 0;
    }
    return 0;
}

// The names a key enumerates (its values or its subkeys), in enumeration order. A name too long
// for the buffer is not one of ours and is passed over; any other failure ends the list.
template <typename EnumerateName>
std::vector<std::wstring> EnumeratedNames(EnumerateName enumerate)
{
    std::vector<std::wstring> names;
    std::vector<wchar_t> name(32768);
    for (DWORD index = 0;; ++index) {
        // The call overwrites the length with that of the name it found, so the full capacity is
        // set again each round.
        DWORD nameLength = static_cast<DWORD>(name.size());
        LSTATUS status = enumerate(index, name.data(), &nameLength);
        if (status == ERROR_SUCCESS)
            names.emplace_back(name.data(), nameLength);
        else if (status != ERROR_MORE_DATA)
            return names;
    }
}

std::vector<std::wstring> ValueNames(HKEY key)
{
    return EnumeratedNames([key](DWORD index, wchar_t *name, DWORD *nameLength) {
        return RegEnumValueW(key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::wstring> SubkeyNames(HKEY key)
{
    return EnumeratedNames([key](DWORD index, wchar_t *name, DWORD *nameLength) {
        return RegEnumKeyExW(key, index, name, nameLength, nullptr, nullptr, nullptr, nullptr);
    });
}

// Removes the key with everything in it.
bool DeleteKeyTree(const std::wstring &path)
{
    return RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str()) == ERROR_SUCCESS;
}

} // namespace

NotificationStoreLock::NotificationStoreLock()
    : mutex(CreateMutexW(nullptr, FALSE, kStoreMutexName))
{
    if (mutex) {
        DWORD waited = WaitForSingleObject(mutex, kLockWaitMs);
        // An abandoned mutex is one whose last holder ended without releasing it; ownership has
        // passed to this thread all the same, so it counts as held.
        held = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
}

NotificationStoreLock::~NotificationStoreLock()
{
    // Windows counts the acquisitions of the owning thread, so each nested lock gives back exactly
    // its own, and one that never got the mutex releases nothing.
    if (held)
        ReleaseMutex(mutex);
    if (mutex)
        CloseHandle(mutex);
}

bool StoreTimedStart(const std::wstring &application, MinuteStamp due)
{
    NotificationStoreLock lock;
    RegistryKey key;
    // The path is the value name, and registry names ignore letter case, so a second start for the
    // same program overwrites the first. An empty name would address the key's default value,
    // hence the check.
    return lock.Held() && !application.empty() && key.Create(kTimedStartsKey) &&
           WriteString(key.Get(), application.c_str(), FormatMinuteStamp(due));
}

bool CancelTimedStart(const std::wstring &application)
{
    NotificationStoreLock lock;
    if (!lock.Held())
        return false;
    RegistryKey key;
    if (!key.Open(kTimedStartsKey))
        return true;
    LSTATUS status = RegDeleteValueW(key.Get(), application.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::vector<TimedStart> ReadTimedStarts()
{
    std::vector<TimedStart> starts;
    NotificationStoreLock lock;
    RegistryKey key;
    if (!lock.Held() || !key.Open(kTimedStartsKey))
        return starts;
    for (const std::wstring &application : ValueNames(key.Get())) {
        TimedStart start{application, 0};
        std::wstring timeText;
        if (!application.empty() && ReadString(key.Get(), application.c_str(), &timeText) &&
            ParseMinuteStamp(timeText, &start.due))
            starts.push_back(start);
    }
    return starts;
}

// Works on its own copy of the entry, so a new handle reaches the caller only through the return
// value.
DWORD StoreUserNotification(UserNotification notification)
{
    NotificationStoreLock lock;
    if (!lock.Held() || notification.application.empty())
        return 0;
    RegistryKey key;
    // Only a new entry creates its key; a replacement opens the existing one, so an unknown handle
    // does not bring a key into being.
    if (notification.handle == 0) {
        notification.handle = TakeNewHandle();
        if (notification.handle == 0 || !key.Create(UserNotificationKey(notification.handle)))
            return 0;
    } else if (!key.Open(UserNotificationKey(notification.handle))) {
        return 0;
    }
    return WriteUserNotification(key.Get(), notification) ? notification.handle : 0;
}

bool ReadUserNotification(DWORD handle, UserNotification *notification)
{
    NotificationStoreLock lock;
    RegistryKey key;
    if (!lock.Held() || !key.Open(UserNotificationKey(handle)))
        return false;
    std::wstring timeText;
    DWORD answered = 0;
    notification->handle = handle;
    // Application, Time and Flags are required. When one is missing the result is false and the
    // output may already be partly filled.
    if (!ReadString(key.Get(), L"Application", &notification->application) ||
        notification->application.empty() || !ReadString(key.Get(), L"Time", &timeText) ||
        !ParseMinuteStamp(timeText, &notification->due) ||
        !ReadNumber(key.Get(), L"Flags", &notification->flags))
        return false;
    // These may be missing: the strings then keep what the caller passed in, and the notification
    // counts as not answered.
    ReadString(key.Get(), L"Title", &notification->title);
    ReadString(key.Get(), L"Text", &notification->text);
    ReadString(key.Get(), L"Sound", &notification->sound);
    ReadNumber(key.Get(), L"Answered", &answered);
    notification->answered = answered != 0;
    return true;
}

std::vector<UserNotification> ReadUserNotifications()
{
    std::vector<UserNotification> notifications;
    NotificationStoreLock lock;
    RegistryKey key;
    if (!lock.Held() || !key.Open(kUserNotificationsKey))
        return notifications;
    for (const std::wstring &name : SubkeyNames(key.Get())) {
        DWORD handle = 0;
        UserNotification notification;
        // ReadUserNotification takes the lock again, which succeeds at once because this thread
        // already owns the mutex.
        if (ParseHandle(name.c_str(), &handle) && ReadUserNotification(handle, &notification))
            notifications.push_back(notification);
    }
    return notifications;
}

bool MarkNotificationAnswered(DWORD handle)
{
    NotificationStoreLock lock;
    RegistryKey key;
    return lock.Held() && key.Open(UserNotificationKey(handle)) &&
           WriteNumber(key.Get(), L"Answered", 1);
}

bool RemoveAppNotifications(const std::wstring &application)
{
    NotificationStoreLock lock;
    if (!lock.Held())
        return false;
    bool removed = true;
    // Walks a finished list, since deleting subkeys while enumerating them would shift the indexes
    // and pass over entries. A failed removal is remembered while the rest are still tried.
    for (const UserNotification &notification : ReadUserNotifications()) {
        if (lstrcmpiW(notification.application.c_str(), application.c_str()) == 0 &&
            !DeleteKeyTree(UserNotificationKey(notification.handle)))
            removed = false;
    }
    return removed;
}

// Unlike RemoveAppNotifications, this gives false when there is nothing to remove.
bool RemoveUserNotification(DWORD handle)
{
    NotificationStoreLock lock;
    return lock.Held() && DeleteKeyTree(UserNotificationKey(handle));
}

DWORD NoteStoreChange()
{
    NotificationStoreLock lock;
    RegistryKey root;
    if (!lock.Held() || !root.Create(kNotificationStoreKey))
        return 0;
    // Reading and writing back under one lock keeps two clients from getting the same number; a
    // store without the value starts at 1.
    DWORD change = 0;
    ReadNumber(root.Get(), kChangeValue, &change);
    // 0 stands for "no change noted", so the count passes over it when it wraps.
    change = change == MAXDWORD ? 1 : change + 1;
    return WriteNumber(root.Get(), kChangeValue, change) ? change : 0;
}

DWORD ReadStoreChange()
{
    NotificationStoreLock lock;
    RegistryKey root;
    DWORD change = 0;
    if (lock.Held() && root.Open(kNotificationStoreKey))
        ReadNumber(root.Get(), kChangeValue, &change);
    return change;
}

bool NoteStoreSeen(DWORD change)
{
    NotificationStoreLock lock;
    RegistryKey root;
    return lock.Held() && root.Create(kNotificationStoreKey) &&
           WriteNumber(root.Get(), kSeenValue, change);
}

// The unsigned difference is read as signed: seen 3 against change 5 gives -2, not yet seen; seen
// 1 against change 4294967295 gives 2, seen across the wrap. This holds while the two numbers are
// less than 2^31 apart. Without a Seen value no change counts as seen.
bool StoreChangeSeen(DWORD change)
{
    NotificationStoreLock lock;
    RegistryKey root;
    DWORD seen = 0;
    if (!lock.Held() || !root.Open(kNotificationStoreKey) ||
        !ReadNumber(root.Get(), kSeenValue, &seen))
        return false;
    // Counted with wrap-around: a change is seen once the service has looked at it or a later one.
    return static_cast<LONG>(seen - change) >= 0;
}
