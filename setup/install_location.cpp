#include "install_location.h"

std::string RecordedFolder(std::string_view locationBytes)
{
    std::string_view significant = locationBytes.substr(0, kLocationBytes);
    size_t end = 0;
    while (end < significant.size() && static_cast<unsigned char>(significant[end]) >= 0x20)
        ++end;
    return std::string(significant.substr(0, end));
}

std::optional<std::string> FolderText(std::wstring_view typed)
{
    if (typed.empty())
        return std::string();
    int length = static_cast<int>(typed.size());
    int needed = WideCharToMultiByte(CP_ACP, 0, typed.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 || static_cast<size_t>(needed) > kMaxFolderBytes)
        return std::nullopt;
    std::string text(needed, '\0');
    if (WideCharToMultiByte(CP_ACP, 0, typed.data(), length, text.data(), needed, nullptr, nullptr) != needed)
        return std::nullopt;
    return text;
}

std::wstring WideFolder(std::string_view folderText)
{
    if (folderText.empty())
        return std::wstring();
    int length = static_cast<int>(folderText.size());
    int needed = MultiByteToWideChar(CP_ACP, 0, folderText.data(), length, nullptr, 0);
    if (needed <= 0)
        return std::wstring();
    std::wstring text(needed, L'\0');
    if (MultiByteToWideChar(CP_ACP, 0, folderText.data(), length, text.data(), needed) != needed)
        return std::wstring();
    return text;
}
