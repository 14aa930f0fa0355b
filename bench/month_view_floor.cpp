// The floor for the diary's month view: the windows the view shows (the same classes, styles,
// fonts and texts), made, filled and drawn with the platform's calls alone. It answers the
// view's own month-step messages by putting the month before or after in, so that the diary's
// benchmark times its steps exactly as it times the view's.
//   month_view_floor.exe <width> <height> <day-file folder>   (the view's size; in the device)
#include <windows.h>

#include <cstdlib>
#include <cwchar>
#include <iterator>

namespace {

constexpr UINT kNextMonth = 1035;  // the month view's own messages
constexpr UINT kPreviousMonth = 1036;
constexpr int kCellCount = 42;
constexpr int kLabelWidth = 13;
constexpr int kHeaderBand = 29;
constexpr wchar_t kClassName[] = L"MonthViewFloor";
constexpr wchar_t kFace[] = L"ＭＳ ゴシック";
constexpr int kLongestEntry = 4096;  // bytes read of a day's file; the benchmark's are far shorter

struct FloorView {
    HWND headers[7];
    HWND labels[kCellCount];
    HWND boxes[kCellCount];
    HWND title;
    int cellDay[kCellCount];  // as the view: the day in each cell, 0 outside the month
    SYSTEMTIME first;         // the 1st of the month shown
    const wchar_t *dayFolder;
    HFONT dayFont, sundayFont, saturdayFont, headerFont, ownFont;
    HBRUSH background;
};

FloorView view;

HFONT MakeFont(int height, int weight, bool italic, const wchar_t *face)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectW(&font);
}

HWND MakeChild(HWND parent, const wchar_t *className, DWORD style, const wchar_t *text, int x, int y,
               int width, int height, HFONT font)
{
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | style, x, y, width, height, parent,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void MakeChildren(HWND window)
{
    RECT client, frame;
    GetClientRect(window, &client);
    GetWindowRect(window, &frame);
    int cellW = (client.right - 91) / 7;
    int cellH = (frame.bottom - frame.top - 34) / 6;
    int pitch = cellW + kLabelWidth;
    static constexpr const wchar_t *kHeaders[7] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
    for (int i = 0; i < 7; ++i) {
        HFONT font = i == 0 ? view.sundayFont : i == 6 ? view.saturdayFont : view.headerFont;
        view.headers[i] = MakeChild(window, L"STATIC", WS_VISIBLE | SS_CENTER, kHeaders[i],
                                    cellW / 2 + i * pitch, 15, 14, 14, font);
    }
    for (int i = 0; i < kCellCount; ++i) {
        int x = (i % 7) * pitch;
        int y = kHeaderBand + (i / 7) * (cellH + 1);
        view.labels[i] = MakeChild(window, L"STATIC", WS_VISIBLE | SS_CENTER, L"", x, y + 2,
                                   kLabelWidth, kLabelWidth, view.dayFont);
        view.boxes[i] = MakeChild(window, L"EDIT",
                                  WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_WANTRETURN,
                                  L"", x + kLabelWidth, y, cellW, cellH, view.dayFont);
    }
    view.title = MakeChild(window, L"STATIC", WS_VISIBLE | WS_BORDER | SS_CENTER, L"", cellW, 0, 200,
                           14, view.ownFont);
    static constexpr const wchar_t *kButtons[] = {L"BACK", L"NEXT", L"OK", L"CANCEL"};
    static constexpr int kOffsets[] = {250, 195, 140, 85};
    for (int b = 0; b < 4; ++b) {
        MakeChild(window, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | BS_CENTER, kButtons[b],
                  client.right - kOffsets[b], 0, 50, 14, view.ownFont);
    }
}

ULONGLONG DaysOf(const SYSTEMTIME &date)
{
    FILETIME time;
    SystemTimeToFileTime(&date, &time);
    return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime) / 864000000000ULL;
}

// The 1st of the month that is steps months from the one shown, with its weekday.
SYSTEMTIME FirstOfMonth(int steps)
{
    int months = view.first.wYear * 12 + (view.first.wMonth - 1) + steps;
    SYSTEMTIME first{static_cast<WORD>(months / 12), static_cast<WORD>(months % 12 + 1), 0, 1, 0, 0, 0, 0};
    FILETIME time;
    SystemTimeToFileTime(&first, &time);
    FileTimeToSystemTime(&time, &first);
    return first;
}

// The day's entry as the view reads it: its file's bytes in the device's code page; empty when
// there is none.
void ReadEntry(int day, wchar_t (&text)[kLongestEntry + 1])
{
    text[0] = L'\0';
    wchar_t path[MAX_PATH];
    swprintf(path, std::size(path), L"%ls\\%04d%02d%02d.dat", view.dayFolder, view.first.wYear,
             view.first.wMonth, day);
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    char bytes[kLongestEntry];
    DWORD read = 0;
    if (ReadFile(file, bytes, sizeof(bytes), &read, nullptr)) {
        int length = MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(read), text, kLongestEntry);
        text[length] = L'\0';
    }
    CloseHandle(file);
}

// The month that is steps months from the one shown, put in as little as the platform needs:
// labels and visibility only where they change, no box emptied that gets an entry. (Holding
// the window's drawing and drawing it all once costs more here than the changed windows.)
void PutMonth(int steps)
{
    view.first = FirstOfMonth(steps);
    int weekday = view.first.wDayOfWeek;
    int length = static_cast<int>(DaysOf(FirstOfMonth(1)) - DaysOf(view.first));
    for (int i = 0; i < kCellCount; ++i) {
        int j = i - weekday + 1;
        int day = j >= 1 && j <= length ? j : 0;
        if (day != view.cellDay[i]) {
            wchar_t number[4] = L"";
            if (day != 0)
                swprintf(number, std::size(number), L"%2d", day);
            SetWindowTextW(view.labels[i], number);
            if ((day == 0) != (view.cellDay[i] == 0))
                ShowWindow(view.boxes[i], day != 0 ? SW_SHOWNA : SW_HIDE);
            view.cellDay[i] = day;
        }
        wchar_t entry[kLongestEntry + 1] = L"";
        if (day != 0)
            ReadEntry(day, entry);
        if (entry[0] != L'\0' || GetWindowTextLengthW(view.boxes[i]) != 0)
            SetWindowTextW(view.boxes[i], entry);
    }
    wchar_t title[64];
    swprintf(title, std::size(title), L"%4d年%2d月のスケジュール", view.first.wYear, view.first.wMonth);
    SetWindowTextW(view.title, title);
}

LRESULT OnCtlColorStatic(HWND window, HDC dc, HWND control)
{
    if (control != view.headers[0] && control != view.headers[6])
        return DefWindowProcW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                              reinterpret_cast<LPARAM>(control));
    SetTextColor(dc, control == view.headers[0] ? RGB(255, 0, 0) : RGB(0, 0, 255));
    SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(view.background);
}

LRESULT CALLBACK FloorProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kNextMonth:
        PutMonth(1);
        return 0;
    case kPreviousMonth:
        PutMonth(-1);
        return 0;
    case WM_CTLCOLORSTATIC:
        return OnCtlColorStatic(window, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t *commandLine, int)
{
    wchar_t *next = nullptr;
    int width = static_cast<int>(wcstol(commandLine, &next, 10));
    int height = static_cast<int>(wcstol(next, &next, 10));
    while (*next == L' ')
        ++next;
    view.dayFolder = next;
    if (width <= 0 || height <= 0 || *next == L'\0')
        return 1;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassW(&windowClass))
        return 1;
    // The view's fonts; its title and buttons have the dialog's own, 9 points.
    HDC screen = GetDC(nullptr);
    int ownHeight = -MulDiv(9, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    view.dayFont = MakeFont(10, 0, false, kFace);
    view.sundayFont = MakeFont(12, 900, true, kFace);
    view.saturdayFont = MakeFont(12, 900, false, kFace);
    view.headerFont = MakeFont(12, 0, false, kFace);
    view.ownFont = MakeFont(ownHeight, 0, false, L"ＭＳ Ｐゴシック");
    view.background = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    HWND window = CreateWindowExW(WS_EX_DLGMODALFRAME, kClassName, L"", WS_POPUP | WS_DLGFRAME, 0, 0,
                                  width, height, nullptr, nullptr, instance, nullptr);
    if (!window)
        return 1;
    MakeChildren(window);
    GetLocalTime(&view.first);
    view.first.wDay = 1;
    PutMonth(0);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
