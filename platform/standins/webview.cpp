// Browser stand-in: opens the web address on its command line in the host's browser.
#include "command_argument.h"
#include "start_record.h"
#include "web_address.h"

#include "device_message_box.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

constexpr wchar_t kCaption[] = L"Web";

void Refuse(const wchar_t *reason, const std::wstring &address)
{
    // The parentheses make a std::wstring first; two plain character pointers cannot be added.
    std::wstring text = reason + (L"\n" + address);
    ShowDeviceMessageBox(nullptr, text.c_str(), kCaption, MB_ICONEXCLAMATION);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int)
{
    // A recorded start ends before any check, so the test sees the command line as it came and no
    // browser opens.
    if (RecordStart(commandLine ? commandLine : L""))
        return 0;
    std::wstring address = CommandArgument(commandLine ? commandLine : L"");
    // ShellExecuteW would open a file or program just as readily, so the address must pass this
    // check first.
    if (!IsWebAddress(address)) {
        Refuse(L"Web アドレスではないため開けません。", address);
        return 1;
    }
    auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports success with a value above 32.
    if (result <= 32) {
        Refuse(L"ブラウザでページを開けませんでした。", address);
        return 1;
    }
    return 0;
}
