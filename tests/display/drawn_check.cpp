/*
 * Judges from a screen picture, together with the live windows, whether parts of a window were
 * really painted. CheckDrawn runs a check for each requested part; each finds its rectangle in
 * screen coordinates and hands it to CheckPart, which measures the colours and adds a report line.
 * Positions come from the windows as they are now, so these must not have moved since the picture
 * was taken.
 */
#include "drawn_check.h"

#include "caption_ok.h"

#include <commctrl.h>

#include <cwchar>
#include <vector>

namespace {

// Both shares are needed: a flat fill has no ink, and a foreign colour gives no background. A 20
// by 20 button has 400 pixels, so it needs at least 120 of background and 4 of ink.
constexpr double kFilledShare = 0.3;
constexpr double kInkShare = 0.01;

std::wstring TextOf(HWND window)
{
    // Longer titles are cut to 255 characters, which keeps a report line within CheckPart's buffer
    // of 512.
    wchar_t text[256] = {};
    GetWindowTextW(window, text, ARRAYSIZE(text));
    return text;
}

// The part is checked where the screen shows this window, not another one over it.
bool ShownAt(HWND window, const RECT &part)
{
    POINT centre{(part.left + part.right) / 2, (part.top + part.bottom) / 2};
    HWND shown = WindowFromPoint(centre);
    // WindowFromPoint may return a child control, so its root is compared; window must therefore
    // be a top-level window. Only the centre is tested, so a cover over a corner goes unnoticed
    // here.
    return shown && GetAncestor(shown, GA_ROOT) == window;
}

bool CheckPart(const ScreenImage &screen, HWND window, const wchar_t *name, RECT part,
               std::initializer_list<COLORREF> background, std::wstring *report)
{
    wchar_t line[512];
    // Callers pass an empty rectangle when they could not find the part, so that case is reported
    // as a failure too.
    if (IsRectEmpty(&part) || !ShownAt(window, part)) {
        swprintf(line, ARRAYSIZE(line), L"%ls %ls (%ld,%ld)-(%ld,%ld): not on the screen\n",
                 TextOf(window).c_str(), name, part.left, part.top, part.right, part.bottom);
        *report += line;
        return false;
    }
    RegionMakeUp makeUp = MakeUpOf(screen, part, background);
    bool drawn = makeUp.background >= kFilledShare && makeUp.ink >= kInkShare;
    swprintf(line, ARRAYSIZE(line), L"%ls %ls (%ld,%ld)-(%ld,%ld): background %.2f, ink %.3f, %ls\n",
             TextOf(window).c_str(), name, part.left, part.top, part.right, part.bottom,
             makeUp.background, makeUp.ink, drawn ? L"drawn" : L"blank");
    *report += line;
    return drawn;
}

bool CheckCaption(const ScreenImage &screen, HWND window, std::wstring *report)
{
    TITLEBARINFO title{};
    title.cbSize = sizeof(title);
    if (!GetTitleBarInfo(window, &title))
        title.rcTitleBar = RECT{};
    // Its middle, where the title's letters are: its edges may touch the frame and what is below.
    RECT middle = title.rcTitleBar;
    // A bar from 10 to 30 has a quarter of 5, which leaves rows 15 to 25.
    int quarter = (middle.bottom - middle.top) / 4;
    InflateRect(&middle, 0, -quarter);
    // The window may be active or not, and its bar may be a gradient, so a dominant colour near
    // any of the four will do.
    return CheckPart(screen, window, L"caption", middle,
                     {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_GRADIENTACTIVECAPTION),
                      GetSysColor(COLOR_INACTIVECAPTION), GetSysColor(COLOR_GRADIENTINACTIVECAPTION)},
                     report);
}

bool CheckCaptionOk(const ScreenImage &screen, HWND window, std::wstring *report)
{
    RECT button = CaptionOkButtonRect(window);
    RECT frame;
    // The button's rectangle is relative to the window's corner, while CheckPart wants screen
    // coordinates.
    if (!IsRectEmpty(&button) && GetWindowRect(window, &frame))
        OffsetRect(&button, frame.left, frame.top);
    return CheckPart(screen, window, L"caption OK", button, {GetSysColor(COLOR_BTNFACE)}, report);
}

// Toolbar messages carry pointers, which are only good in the toolbar's own process: the
// answers are read from a piece of its memory.
class RemoteBlock {
public:
    // TBBUTTON has pointer-sized fields, so both processes must have the same pointer size for its
    // layout to agree. If the process can't be opened, address stays null and Read returns false.
    RemoteBlock(HWND window, size_t size) : size(size)
    {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
        if (process)
            address = VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
    }
    ~RemoteBlock()
    {
        // The memory goes first, because freeing it needs the process handle.
        if (address)
            VirtualFreeEx(process, address, 0, MEM_RELEASE);
        if (process)
            CloseHandle(process);
    }
    // A copy would free the same memory and close the same handle twice.
    RemoteBlock(const RemoteBlock &) = delete;
    RemoteBlock &operator=(const RemoteBlock &) = delete;

    LPARAM Address() const { return reinterpret_cast<LPARAM>(address); }
    // Copies the whole block, so target must have room for the size given to the constructor.
    bool Read(void *target) const
    {
        SIZE_T done = 0;
        return address && ReadProcessMemory(process, address, target, size, &done) && done == size;
    }

private:
    HANDLE process = nullptr;
    void *address = nullptr;
    size_t size;
};

// The screen rectangles of a toolbar's buttons, separators and hidden ones left out.
std::vector<RECT> ButtonRects(HWND toolbar)
{
    std::vector<RECT> rects;
    RemoteBlock button(toolbar, sizeof(TBBUTTON));
    RemoteBlock area(toolbar, sizeof(RECT));
    int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        TBBUTTON info{};
        RECT rect{};
        // The order matters: each message fills its remote block before Read fetches it, and style
        // and state are known before a rectangle is asked for. A button that can't be read is left
        // out as well.
        if (!SendMessageW(toolbar, TB_GETBUTTON, i, button.Address()) || !button.Read(&info) ||
            (info.fsStyle & BTNS_SEP) || (info.fsState & TBSTATE_HIDDEN) ||
            !SendMessageW(toolbar, TB_GETITEMRECT, i, area.Address()) || !area.Read(&rect))
            continue;
        // The rectangle is in the toolbar's client coordinates; its two corners are mapped to the
        // screen as two points.
        MapWindowPoints(toolbar, nullptr, reinterpret_cast<POINT *>(&rect), 2);
        rects.push_back(rect);
    }
    return rects;
}

struct Toolbars {
    std::vector<HWND> found;
};

BOOL CALLBACK CollectToolbars(HWND child, LPARAM param)
{
    wchar_t className[64];
    if (GetClassNameW(child, className, ARRAYSIZE(className)) &&
        lstrcmpW(className, TOOLBARCLASSNAMEW) == 0 && IsWindowVisible(child))
        reinterpret_cast<Toolbars *>(param)->found.push_back(child);
    // Goes on after a match, since a bar can hold several toolbars.
    return TRUE;
}

bool CheckCommandBar(const ScreenImage &screen, HWND window, std::wstring *report)
{
    HWND bar = FindWindowExW(window, nullptr, L"VemoCommandBar", nullptr);
    Toolbars toolbars;
    if (bar)
        EnumChildWindows(bar, CollectToolbars, reinterpret_cast<LPARAM>(&toolbars));
    bool drawn = true;
    int buttons = 0;
    for (HWND toolbar : toolbars.found) {
        for (const RECT &button : ButtonRects(toolbar)) {
            ++buttons;
            // CheckPart stands before && so that it still runs, and reports, after an earlier
            // button has failed.
            drawn = CheckPart(screen, window, L"command bar button", button,
                              {GetSysColor(COLOR_BTNFACE)}, report) && drawn;
        }
    }
    if (buttons == 0)
        *report += TextOf(window) + L" command bar: no buttons\n";
    // Without the count, a missing bar or one without readable buttons would pass, as no check had
    // failed.
    return drawn && buttons > 0;
}

} // namespace

bool CheckDrawn(const ScreenImage &screen, HWND window, const DrawnParts &parts, std::wstring *report)
{
    // Stays true when no part is requested.
    bool drawn = true;
    if (parts.caption)
        drawn = CheckCaption(screen, window, report) && drawn;
    if (parts.captionOk)
        drawn = CheckCaptionOk(screen, window, report) && drawn;
    if (parts.commandBar)
        drawn = CheckCommandBar(screen, window, report) && drawn;
    return drawn;
}
