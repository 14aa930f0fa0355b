// The platform's floor for the diary's week view: the same 32 windows (eight multi-line edit
// fields with scroll bars, 24 labels) in the same places, with the same styles, texts and fonts,
// created and painted, with nothing of the diary's own (no command bar, settings, index, saves
// or day colours). It shows the week of the given day (yyyymmdd, the diary's today) from the day
// files, and puts the next week in for the diary's command 40020, its drawing held and released
// once, as cheaply as the platform allows:
//   week_floor <day-file folder> <day> [bar]
// With "bar" it also has what the diary's command bar must create: a strip of three
// common-control toolbars (the menu titles, six 16 x 16 image buttons, two adornments). The
// common controls are loaded only then, so that the plain floor does not pay for them.
#include <windows.h>

#include <commctrl.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int kPanes = 8;
// Panes 0 to 6 are Monday to Sunday, so the date of pane i is monday + i; the last pane holds the
// week's memo and has no date of its own.
constexpr int kMemoPane = 7;
constexpr int kCommandBand = 26; // the height of the diary's command bar
constexpr WORD kNextWeek = 40020;
// FILETIME counts 100-nanosecond ticks: 86,400 seconds times 10,000,000.
constexpr LONGLONG kTicksPerDay = 864000000000LL;
constexpr wchar_t kClass[] = L"WeekFloor";
constexpr wchar_t kFace[] = L"ＭＳ ゴシック";
constexpr const wchar_t *kWeekdays[kPanes] = {L"(月)", L"(火)", L"(水)", L"(木)",
                                              L"(金)", L"(土)", L"(日)", L" 週 "};

// The two strings hold what the month and day labels show now, so that SetLabel can leave an
// unchanged label alone. The weekday needs none, as its text is set once at creation.
struct Pane {
    HWND field, month, day, weekday;
    std::wstring monthText, dayText;
};

Pane panes[kPanes];
HFONT paneFont;
HFONT labelFonts[3]; // plain; Saturday's; Sunday's
std::wstring folder;
LONGLONG monday; // days since 1601
// The day marked and named in the title. It moves together with monday, so today - monday stays
// between 0 and 6.
LONGLONG today;

// Day 0 is 1 January 1601, where FILETIME starts. The conversion back also fills in wDayOfWeek,
// which wWinMain needs to find the Monday.
SYSTEMTIME DateOf(LONGLONG day)
{
    ULARGE_INTEGER ticks;
    ticks.QuadPart = static_cast<ULONGLONG>(day * kTicksPerDay);
    FILETIME time{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME date{};
    FileTimeToSystemTime(&time, &date);
    return date;
}

// Takes the number apart by its decimal places: 20240315 gives year 2024, month 202403 % 100 = 3
// and day 15. The time of day stays zero, so the division by kTicksPerDay comes out even and
// DateOf gives the same date back.
LONGLONG DayOf(const std::wstring &digits)
{
    int number = _wtoi(digits.c_str());
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(number / 10000);
    date.wMonth = static_cast<WORD>(number / 100 % 100);
    date.wDay = static_cast<WORD>(number % 100);
    FILETIME time;
    SystemTimeToFileTime(&date, &time);
    return static_cast<LONGLONG>(ULARGE_INTEGER{{time.dwLowDateTime, time.dwHighDateTime}}.QuadPart /
                                 kTicksPerDay);
}

// A day file's text; empty when there is none.
std::wstring FileText(LONGLONG day, const wchar_t *extension)
{
    SYSTEMTIME date = DateOf(day);
    wchar_t name[32];
    swprintf(name, 32, L"\\%04d%02d%02d%ls", date.wYear, date.wMonth, date.wDay, extension);
    HANDLE file = CreateFileW((folder + name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    // One wide character for each byte read is enough room, since a double-byte character becomes
    // a single one. The resize then cuts the text to the count really converted; for an empty file
    // that count is 0.
    std::wstring text(got, L'\0');
    text.resize(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(got), text.data(),
                                    static_cast<int>(got)));
    return text;
}

HFONT MakeFont(LONG height, LONG weight, BYTE italic)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, kFace);
    return CreateFontIndirectW(&font);
}

// The control only borrows the font, so the caller's handle must outlive it; the fonts here are
// globals kept until the program ends. Children get no id, so their notifications reach WindowProc
// with id 0.
HWND Child(HWND parent, const wchar_t *className, DWORD style, DWORD exStyle, int x, int y,
           int width, int height, HFONT font)
{
    HWND child = CreateWindowExW(exStyle, className, L"", WS_CHILD | WS_VISIBLE | style, x, y,
                                 width, height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

HFONT DayLabelFont(int pane)
{
    return pane == 5 ? labelFonts[1] : pane == 6 ? labelFonts[2] : labelFonts[0];
}

// The diary's layout: two columns of four panes below the command bar, each a text field with
// the month, day and weekday labels at its left.
void CreatePanes(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    // The panes fill the left column from the top, then the right. In a client area of 640 by 480
    // a column is 639 / 2 = 319 wide and a row 453 / 4 = 113 high, so pane 5 starts at x 319, y 26
    // + 113 = 139.
    int columnWidth = (client.right - 1) / 2;
    int rowHeight = (client.bottom - kCommandBand - 1) / 4;
    int focused = static_cast<int>((today - monday) % 7);
    for (int i = 0; i < kPanes; ++i) {
        int x = i <= 3 ? 0 : columnWidth;
        int y = kCommandBand + (i % 4) * rowHeight;
        // The marked pane has a sunken edge in place of the plain border. This is settled here
        // once and holds for later weeks, because ShowNextWeek keeps the weekday.
        bool marked = i == focused;
        Pane &pane = panes[i];
        pane.field = Child(window, L"EDIT",
                           (marked ? 0 : WS_BORDER) | WS_VSCROLL | ES_WANTRETURN | ES_MULTILINE,
                           marked ? WS_EX_CLIENTEDGE : 0, x + 28, y + 1, columnWidth - 28,
                           rowHeight - 1, paneFont);
        pane.month = Child(window, L"STATIC", SS_CENTER, 0, x + 4, y + 2, 22, 14, labelFonts[0]);
        pane.day = Child(window, L"STATIC", SS_CENTER | (monday + i == today ? WS_BORDER : 0), 0,
                         x + 4, y + 16, 22, 16, i < kMemoPane ? DayLabelFont(i) : labelFonts[0]);
        pane.weekday = Child(window, L"STATIC", SS_CENTER, 0, x, y + 32, 28, 16,
                             i < kMemoPane ? DayLabelFont(i) : labelFonts[0]);
        SetWindowTextW(pane.weekday, kWeekdays[i]);
    }
    SetFocus(panes[focused].field);
}

// Setting a text repaints the label even if it is the same, hence the comparison. Both start out
// empty, and they stay in step only as long as the label's text is changed through here.
void SetLabel(HWND label, std::wstring &shown, const std::wstring &text)
{
    if (shown == text)
        return;
    shown = text;
    SetWindowTextW(label, text.c_str());
}

std::wstring Number(int value)
{
    wchar_t text[8];
    swprintf(text, 8, L"%2d", value);
    return text;
}

void SetTitle(HWND window)
{
    SYSTEMTIME shown = DateOf(today);
    wchar_t title[32];
    swprintf(title, 32, L"%d/%d/%02d", shown.wMonth, shown.wDay, shown.wYear % 100);
    SetWindowTextW(window, title);
}

// Writes the week that starts at monday into panes that must already exist. It reads the files
// anew each time and keeps none of their text.
void FillWeek()
{
    int lastMonth = 0;
    for (int i = 0; i < kPanes; ++i) {
        SYSTEMTIME date = DateOf(monday + i);
        // The month stands only at Monday and where it changes: in the week of Monday 29 April
        // 2024, a 4 at Monday and a 5 at Wednesday. The 0 in lastMonth equals no month, so Monday
        // gets its label.
        bool newMonth = i < kMemoPane && date.wMonth != lastMonth;
        if (newMonth)
            lastMonth = date.wMonth;
        SYSTEMTIME first = DateOf(monday);
        SetLabel(panes[i].month, panes[i].monthText, newMonth ? Number(date.wMonth) : L"    ");
        // The memo pane shows which week of the month the Monday falls in: the 1st to the 7th give
        // 1, the 8th gives 14 / 7 = 2 and the 29th gives 35 / 7 = 5.
        SetLabel(panes[i].day, panes[i].dayText,
                 Number(i < kMemoPane ? date.wDay : (first.wDay + 6) / 7));
        // The memo's file bears the date of the following Monday: the week of 11 March 2024 reads
        // 20240318.dtw.
        std::wstring text = i < kMemoPane ? FileText(monday + i, L".dat")
                                          : FileText(monday + 7, L".dtw");
        SetWindowTextW(panes[i].field, text.c_str());
    }
}

void ShowNextWeek(HWND window)
{
    monday += 7;
    today += 7; // the same weekday keeps the focus, as in the diary
    // While redraw is off the new texts paint nothing. Turning it on again does not repaint by
    // itself, so RedrawWindow has to invalidate the panes and their children; its area starts
    // below the command band, which has not changed.
    SendMessageW(window, WM_SETREDRAW, FALSE, 0);
    FillWeek();
    SendMessageW(window, WM_SETREDRAW, TRUE, 0);
    RECT panesArea;
    GetClientRect(window, &panesArea);
    panesArea.top = kCommandBand;
    RedrawWindow(window, &panesArea, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
    SetTitle(window); // drawn with the caption at once
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC: {
        // Only the day and weekday labels of Saturday and Sunday are coloured; a month label stays
        // black even there. The brush is a stock object, so nobody has to delete it.
        auto label = reinterpret_cast<HWND>(lParam);
        COLORREF color = label == panes[5].day || label == panes[5].weekday ? RGB(0, 0, 255)
                         : label == panes[6].day || label == panes[6].weekday ? RGB(255, 0, 0)
                                                                               : RGB(0, 0, 0);
        SetTextColor(reinterpret_cast<HDC>(wParam), color);
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_COMMAND:
        // The edit fields send their notifications as WM_COMMAND too; with id 0 they fall through
        // here.
        if (LOWORD(wParam) == kNextWeek)
            ShowNextWeek(window);
        return 0;
    case WM_CLOSE:
        // Closing runs on through WM_DESTROY to the quit message, which ends the loop in wWinMain.
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The next argument of a command line, quoted or not; line moves past it.
std::wstring NextArgument(const wchar_t *&line)
{
    while (*line == L' ')
        ++line;
    // A quoted argument starts after its quote and runs to the next one, so a folder name may hold
    // spaces; without a closing quote it runs to the end. At the end of the line the result is
    // empty, which is how a missing "bar" reads as not asked for.
    bool quoted = *line == L'"';
    const wchar_t *begin = quoted ? ++line : line;
    while (*line && *line != (quoted ? L'"' : L' '))
        ++line;
    std::wstring argument(begin, line);
    if (*line)
        ++line;
    return argument;
}

// An imageSize of 0 makes a toolbar for text alone, with narrower padding. The CCS styles keep it
// at the given place and width; otherwise it would align itself to the strip's top and full width,
// and three could not stand side by side.
HWND Toolbar(HWND strip, int imageSize, int x, int width)
{
    HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                                   WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST |
                                       CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN,
                                   x, 2, width, kCommandBand - 2, strip, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
    // The toolbar must know the structure size before buttons are added, and the image size before
    // bitmaps are.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(imageSize, imageSize));
    SendMessageW(toolbar, TB_SETPADDING, 0, MAKELPARAM(imageSize ? 6 : 4, 6));
    return toolbar;
}

void AddTextButtons(HWND toolbar, std::initializer_list<const wchar_t *> texts)
{
    // The ids start again at this value for each toolbar. Clicks go to the strip, whose
    // DefWindowProcW does nothing with them.
    int id = 0xE000;
    for (const wchar_t *text : texts) {
        TBBUTTON button{};
        button.iBitmap = I_IMAGENONE;
        button.idCommand = id++;
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE;
        button.iString = reinterpret_cast<INT_PTR>(text);
        SendMessageW(toolbar, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&button));
    }
}

void AddImageButtons(HWND toolbar)
{
    HDC screen = GetDC(nullptr);
    HBITMAP images = CreateCompatibleBitmap(screen, 6 * 16, 16);
    ReleaseDC(nullptr, screen);
    // With a null instance the second member is taken as a bitmap handle, not a resource id. The
    // bitmap is six images of 16 pixels side by side.
    TBADDBITMAP bitmap{nullptr, reinterpret_cast<UINT_PTR>(images)};
    SendMessageW(toolbar, TB_ADDBITMAP, 6, reinterpret_cast<LPARAM>(&bitmap));
    TBBUTTON buttons[8]{};
    for (int i = 0; i < 8; ++i) {
        // A separator stands at each end, so button i shows image i - 1: button 1 has image 0 and
        // command 40001, button 6 image 5 and command 40006.
        bool separator = i == 0 || i == 7;
        buttons[i].iBitmap = separator ? 0 : i - 1;
        buttons[i].idCommand = separator ? 0 : 40000 + i;
        buttons[i].fsState = TBSTATE_ENABLED;
        buttons[i].fsStyle = separator ? TBSTYLE_SEP : TBSTYLE_BUTTON;
    }
    SendMessageW(toolbar, TB_ADDBUTTONS, 8, reinterpret_cast<LPARAM>(buttons));
}

void CreateCommandBarParts(HWND window)
{
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    auto initialise = reinterpret_cast<BOOL(WINAPI *)(const INITCOMMONCONTROLSEX *)>(
        reinterpret_cast<void *>(GetProcAddress(controls, "InitCommonControlsEx")));
    // Without the function there is no strip, but the panes still leave its band free.
    if (!initialise)
        return;
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES};
    initialise(&classes);
    WNDCLASSW stripClass{};
    stripClass.lpfnWndProc = DefWindowProcW;
    stripClass.hInstance = GetModuleHandleW(nullptr);
    stripClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    stripClass.lpszClassName = L"WeekFloorStrip";
    RegisterClassW(&stripClass);
    RECT client;
    GetClientRect(window, &client);
    HWND strip = CreateWindowExW(0, stripClass.lpszClassName, L"",
                                 WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                                 kCommandBand, window, nullptr, stripClass.hInstance, nullptr);
    AddTextButtons(Toolbar(strip, 0, 0, 265),
                   {L"ﾌｧｲﾙ(&F)", L"編集(&E)", L"日付(&Y)", L"設定(&S)", L"ﾍﾙﾌﾟ(&H)"});
    // The three widths add up to the client's: 265 + (right - 305) + 40. At 640 the middle one is
    // 335 wide and ends at 600, where the last begins.
    AddImageButtons(Toolbar(strip, 16, 265, client.right - 305));
    AddTextButtons(Toolbar(strip, 0, client.right - 40, 40), {L"?", L"OK"});
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int)
{
    const wchar_t *line = commandLine;
    folder = NextArgument(line);
    if (folder.empty())
        return 2;
    today = DayOf(NextArgument(line));
    bool withBar = NextArgument(line) == L"bar";
    // Counts back to Monday, with Sunday (0) as the week's last day: Sunday goes back 6 days,
    // Monday 7 % 7 = 0 and Friday 11 % 7 = 4.
    monday = today - (DateOf(today).wDayOfWeek + 6) % 7;

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = kClass;
    RegisterClassW(&windowClass);
    // These values stand if the work area cannot be read.
    RECT screen{0, 0, 640, 480};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    HWND window = CreateWindowExW(0, kClass, L"", WS_BORDER, 0, 0, screen.right - screen.left,
                                  screen.bottom - screen.top, nullptr, nullptr, instance, nullptr);
    // The fonts must exist before CreatePanes hands them to the controls, and the panes before
    // FillWeek writes to them. The window is shown last, so its first painting already has the
    // whole week.
    paneFont = MakeFont(12, 0, FALSE);
    labelFonts[0] = MakeFont(12, 0, FALSE);
    labelFonts[1] = MakeFont(12, 900, FALSE);
    labelFonts[2] = MakeFont(12, 900, TRUE);
    if (withBar)
        CreateCommandBarParts(window);
    CreatePanes(window);
    FillWeek();
    SetTitle(window);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
