#include "device_root.h"
#include "rapi.h"

#include <windows.h>

std::wstring ReadDeviceRoot()
{
    wchar_t root[MAX_PATH];
    DWORD size = sizeof(root);
    if (RegGetValueW(HKEY_CURRENT_USER, kRemoteDeviceKey, kRemoteDeviceRootValue, RRF_RT_REG_SZ,
                     nullptr, root, &size) != ERROR_SUCCESS)
        return {};
    std::wstring folder = root;
    while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.pop_back();
    DWORD attributes = GetFileAttributesW(folder.c_str());
    if (folder.empty() || attributes == INVALID_FILE_ATTRIBUTES ||
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    return folder;
}

bool WriteDeviceRoot(const std::wstring &root)
{
    const DWORD bytes = static_cast<DWORD>((root.size() + 1) * sizeof(wchar_t));
    return RegSetKeyValueW(HKEY_CURRENT_USER, kRemoteDeviceKey, kRemoteDeviceRootValue, REG_SZ,
                           root.c_str(), bytes) == ERROR_SUCCESS;
}

bool MapDevicePath(const std::wstring &root, const std::wstring &devicePath,
                   std::wstring *hostPath)
{
    std::wstring mapped = root;
    size_t start = 0;
    while (start <= devicePath.size()) {
        size_t end = devicePath.find_first_of(L"\\/", start);
        if (end == std::wstring::npos)
            end = devicePath.size();
        std::wstring part = devicePath.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == L".")
            continue;
        if (part == L".." || part.find(L':') != std::wstring::npos) {
            SetLastError(ERROR_ACCESS_DENIED);
            return false;
        }
        mapped += L'\\';
        mapped += part;
    }
    if (mapped.size() >= MAX_PATH) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return false;
    }
    *hostPath = mapped;
    return true;
}
