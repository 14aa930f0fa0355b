// Help viewer: shows the help page named on the command line as plain text.
#include "command_argument.h"
#include "html_text.h"

#include "device_message_box.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr wchar_t kClassName[] = L"VemoHelpViewer";
constexpr wchar_t kCaption[] = L"ヘルプ";

HWND pageText;
HFONT pageFont;

bool ReadWholeFile(const std::wstring &path, std::string *bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    bool read = GetFileSizeEx(file, &size) && size.QuadPart < 16 * 1024 * 1024;
    if (read) {
        bytes->resize(static_cast<size_t>(size.QuadPart));
        DWORD done = 0;
        read = bytes->empty() ||
               (ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &done, nullptr) &&
                done == bytes->size());
    }
    CloseHandle(file);
    return read;
}

std::wstring Decode(const std::string &bytes, UINT codePage, DWORD flags)
{
    int length = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                     nullptr, 0);
    if (length <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                            text.data(), length) != length)
        return std::wstring();
    return text;
}

// Help pages are UTF-8 or in the device's code page.
std::wstring DecodePage(std::string bytes)
{
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    std::wstring text = Decode(bytes, CP_UTF8, MB_ERR_INVALID_CHARS);
    return text.empty() ? Decode(bytes, CP_ACP, 0) : text;
}

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        MoveWindow(pageText, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        SetFocus(pageText);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND CreateViewer(HINSTANCE instance, const std::wstring &path, const std::wstring &text)
{
    WNDCLASSW viewerClass{};
    viewerClass.lpfnWndProc = ViewerProc;
    viewerClass.hInstance = instance;
    viewerClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewerClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    viewerClass.lpszClassName = kClassName;
    if (!RegisterClassW(&viewerClass))
        return nullptr;
    std::wstring title = std::wstring(kCaption) + L" - " + path;
    HWND window = CreateWindowExW(0, kClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 480, 360, nullptr, nullptr, instance, nullptr);
    if (!window)
        return nullptr;
    pageText = CreateWindowExW(0, L"EDIT", text.c_str(),
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                   ES_AUTOVSCROLL,
                               0, 0, 0, 0, window, nullptr, instance, nullptr);
    if (!pageText) {
        DestroyWindow(window);
        return nullptr;
    }
    pageFont = CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
                           L"ＭＳ ゴシック");
    if (pageFont)
        SendMessageW(pageText, WM_SETFONT, reinterpret_cast<WPARAM>(pageFont), FALSE);
    RECT client;
    if (GetClientRect(window, &client))
        MoveWindow(pageText, 0, 0, client.right, client.bottom, FALSE);
    return window;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int show)
{
    std::wstring path = CommandArgument(commandLine ? commandLine : L"");
    std::string bytes;
    if (path.empty()) {
        ShowDeviceMessageBox(nullptr, L"表示するヘルプファイルが指定されていません。", kCaption,
                             MB_ICONEXCLAMATION);
        return 1;
    }
    if (!ReadWholeFile(path, &bytes)) {
        std::wstring text = L"ヘルプファイルを開けません。\n" + path;
        ShowDeviceMessageBox(nullptr, text.c_str(), kCaption, MB_ICONEXCLAMATION);
        return 1;
    }
    HWND viewer = CreateViewer(instance, path, HtmlToText(DecodePage(std::move(bytes))));
    if (!viewer)
        return 1;
    ShowWindow(viewer, show);
    UpdateWindow(viewer);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (pageFont)
        DeleteObject(pageFont);
    return 0;
}
