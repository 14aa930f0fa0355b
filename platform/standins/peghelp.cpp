// Help viewer: shows the help page named on the command line and the pages it links to.
#include "command_argument.h"
#include "help_viewer.h"

#include "device_message_box.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show)
{
    std::wstring path = CommandArgument(commandLine ? commandLine : L"");
    if (path.empty()) {
        ShowDeviceMessageBox(nullptr, L"表示するヘルプファイルが指定されていません。", L"ヘルプ",
                             MB_ICONEXCLAMATION);
        return 1;
    }
    return RunHelpViewer(instance, path, show);
}
