#include "claim.h"

#include <cwchar>

namespace {

// The claim's name stands for the folder's full path in any spelling of its case; a digest keeps
// it within the length an object name may have, and free of backslashes, which it may not hold.
std::wstring ClaimName(const std::wstring &pcFolder)
{
    wchar_t full[MAX_PATH];
    const DWORD length = GetFullPathNameW(pcFolder.c_str(), MAX_PATH, full, nullptr);
    std::wstring path = length > 0 && length < MAX_PATH ? std::wstring(full, length) : pcFolder;
    if (!path.empty())
        CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    while (path.size() > 1 && path.back() == L'\\')
        path.pop_back();
    unsigned long long digest = 14695981039346656037ull;
    for (wchar_t unit : path)
        digest = (digest ^ unit) * 1099511628211ull;
    wchar_t name[40];
    swprintf(name, std::size(name), L"Trunvo.Pass.%016llX", digest);
    return name;
}

} // namespace

PassClaim::PassClaim(const std::wstring &pcFolder) : ProcessClaim(ClaimName(pcFolder)) {}
