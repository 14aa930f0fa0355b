/*
 * Stores an application's settings as registry values under HKEY_CURRENT_USER, in software, then
 * registryKey, then m_pszAppName, then the section. Each read or write opens the section with
 * OpenSection, makes its call and closes the key again, so no handle is kept between calls. While
 * registryKey is empty there is no profile.
 */
#include "framework_app.h"

// The registry profile. Registry failures are not reported: reads give the default, writes
// answer FALSE and the caller may ignore it.

void CApplication::SetRegistryKey(const wchar_t *key)
{
    registryKey = key;
}

// Opens the application's key, the parent of the sections, creating it when missing. The result is
// null without a profile or on failure; otherwise the caller must close it.
HKEY CApplication::GetAppRegistryKey()
{
    if (registryKey.IsEmpty())
        return nullptr;
    CString path = CString(L"software\\") + registryKey + L"\\" + m_pszAppName;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// The section's subkey, created when missing; null when there is no profile or the registry
// refused. The caller closes it.
HKEY CApplication::OpenSection(const wchar_t *section)
{
    if (registryKey.IsEmpty() || !section)
        return nullptr;
    CString path = CString(L"software\\") + registryKey + L"\\" + m_pszAppName + L"\\" + section;
    HKEY key = nullptr;
    // Missing keys along the path are created, so even a read of an unknown section leaves an
    // empty one behind.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

UINT CApplication::GetProfileInt(const wchar_t *section, const wchar_t *entry, int defaultValue)
{
    HKEY key = OpenSection(section);
    if (!key)
        return defaultValue;
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    LONG result = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE *>(&value), &size);
    RegCloseKey(key);
    // A value of another type or size counts as absent. The default is converted to UINT, so -1
    // comes back as 4294967295.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value))
        return defaultValue;
    return value;
}

CString CApplication::GetProfileString(const wchar_t *section, const wchar_t *entry,
                                       const wchar_t *defaultValue)
{
    HKEY key = OpenSection(section);
    if (!key)
        return CString(defaultValue);
    DWORD type = 0;
    DWORD size = 0;
    CString text(defaultValue);
    // Without a buffer this query only asks for the type and the size in bytes.
    if (RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
        // The stored text need not end with a terminator; read it whole and stop at the first.
        int units = static_cast<int>(size / sizeof(wchar_t));
        CString stored;
        // The extra unit leaves room for the terminator set below. If abc was stored without one,
        // size is 6 and units is 3, the buffer has 4 units and buffer[3] becomes the zero at which
        // ReleaseBuffer ends the text.
        wchar_t *buffer = stored.GetBuffer(units + 1);
        DWORD bufferSize = units * sizeof(wchar_t);
        // If the value grew after the first query this call fails, and text keeps the default.
        if (RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<BYTE *>(buffer),
                             &bufferSize) == ERROR_SUCCESS && type == REG_SZ) {
            buffer[bufferSize / sizeof(wchar_t)] = L'\0';
            stored.ReleaseBuffer();
            text = stored;
        }
    }
    RegCloseKey(key);
    return text;
}

BOOL CApplication::WriteProfileInt(const wchar_t *section, const wchar_t *entry, int value)
{
    HKEY key = OpenSection(section);
    if (!key)
        return FALSE;
    // A negative value keeps its bits: -1 is stored as 4294967295, and casting the result of
    // GetProfileInt to int gives -1 again.
    DWORD stored = static_cast<DWORD>(value);
    LONG result = RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE *>(&stored),
                                 sizeof(stored));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

BOOL CApplication::WriteProfileString(const wchar_t *section, const wchar_t *entry,
                                      const wchar_t *value)
{
    HKEY key = OpenSection(section);
    if (!key)
        return FALSE;
    LONG result;
    if (!value) {
        // A null value removes the entry; removing one that does not exist gives FALSE.
        result = RegDeleteValueW(key, entry);
    } else {
        // The size is in bytes and includes the terminator: abc gives (3 + 1) * 2 = 8.
        DWORD size = static_cast<DWORD>((wcslen(value) + 1) * sizeof(wchar_t));
        result = RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE *>(value), size);
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
