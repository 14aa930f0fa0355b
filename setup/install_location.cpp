/*
 * Converts the install folder between the bytes kept in the location file and the UTF-16 text
 * typed or shown. FolderText validates typed text and encodes it; RecordedFolder cuts the folder
 * out of stored bytes, and WideFolder decodes such text again. A failed encoding yields a refusal,
 * a failed decoding an empty string.
 */
#include "install_location.h"

#include "device_path.h"
#include "shift_jis.h"

std::string RecordedFolder(std::string_view locationBytes)
{
    std::string_view significant = locationBytes.substr(0, kLocationBytes);
    size_t end = 0;
    // The cast keeps bytes from 0x80 up, negative where char is signed, from ending the folder.
    // "\Voredod\r\n" gives the eight bytes before the CR.
    while (end < significant.size() && static_cast<unsigned char>(significant[end]) >= 0x20)
        ++end;
    return std::string(significant.substr(0, end));
}

// Converted without best-fit characters, so that no other folder than the one typed is recorded.
std::optional<FolderRefusal> FolderText(std::wstring_view typed, std::string *folderText)
{
    if (typed.empty())
        return FolderRefusal::Empty;
    if (typed.find_first_of(L"\"=") != std::wstring_view::npos)
        return FolderRefusal::ReservedCharacter;
    // The synchroniser reads the folder over the remote file API, which takes device paths only.
    if (!IsDeviceFolderPath(typed))
        return FolderRefusal::NotDevicePath;
    const int length = static_cast<int>(typed.size());
    int needed = WideToShiftJis(typed.data(), length, nullptr, 0);
    if (needed <= 0)
        return FolderRefusal::NotInCodePage;
    // The limit counts bytes, not characters: 130 two-byte characters need 260 and are refused.
    if (static_cast<size_t>(needed) > kMaxFolderBytes)
        return FolderRefusal::TooLong;
    std::string text(needed, '\0');
    if (WideToShiftJis(typed.data(), length, text.data(), needed) != needed)
        return FolderRefusal::NotInCodePage;
    *folderText = text;
    return std::nullopt;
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
