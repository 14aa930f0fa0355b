/*
 * Shows HTML help pages in a window made of a read-only rich edit control and two buttons, for
 * going back and for the contents page. A page is read, decoded, parsed and laid out as plain text
 * with spans; its line breaks are measured and inserted, and then the spans are formatted in the
 * control. Clicks and keys are matched against the link spans kept from that, and lead to another
 * page, the browser or a message. All state sits in one global, so one viewer can be open at a
 * time. Key messages have to pass through HandleHelpViewerKey before they are dispatched.
 */
#include "help_viewer.h"
#include "line_breaks.h"
#include "page_layout.h"
#include "page_link.h"

#include "device_message_box.h"

#include <richedit.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kCaption[] = L"ヘルプ";
constexpr wchar_t kBrowser[] = L"\\Windows\\webview.exe";
constexpr wchar_t kTextFace[] = L"ＭＳ ゴシック";
constexpr int kButtonWidth = 64;
constexpr int kButtonHeight = 24;
constexpr COLORREF kLinkColour = RGB(0, 0, 255);
// Room left at each line's end, so that the control's own measure never finds it too long.
constexpr int kLineSlack = 4;
constexpr int kTextPoints = 10;

// A page that was left and the link chosen on it, -1 for none, so that going back restores both.
struct Visit {
    std::wstring page;
    int focusedLink;
};

// The spans in links count positions in the control's text with the line breaks already in it, and
// their link member indexes addresses, so ShowPage replaces the two together. An empty page means
// that nothing has been shown yet, and a null text that no viewer is open; Layout and
// HandleHelpViewerKey rely on this.
struct Viewer {
    HWND window = nullptr;
    HWND back = nullptr;
    HWND contents = nullptr;
    HWND text = nullptr;
    std::wstring contentsPage;
    std::wstring page;  // the page shown
    std::vector<std::wstring> addresses;  // its links' addresses as written
    std::vector<LinkSpan> links;
    int focusedLink = -1;  // index into links, -1 before Tab chose one
    std::vector<Visit> history;
    int lineWidth = 0;  // the width the page shown was broken into lines for
};

Viewer viewer;

// False when the file cannot be opened, has 16 MiB or more, or yields fewer bytes than its size
// promised. An empty file is a success with no bytes.
bool ReadWholeFile(const std::wstring &path, std::string *bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size;
    // The limit also keeps the narrowing casts right, to DWORD below and to int in Decode.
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

// The first call measures and the second converts. The result is empty on failure and for empty
// input alike, so a caller cannot tell these apart.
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

// Help pages are UTF-8 or in the device's code page (setup writes its folder into them so).
std::wstring DecodePage(std::string bytes)
{
    // Without this the mark would be decoded into a character at the head of the page.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        bytes.erase(0, 3);
    // The strict flag makes the conversion fail on the first byte sequence that is not UTF-8, and
    // the empty result then selects the code page. An empty page takes both attempts and stays
    // empty.
    std::wstring text = Decode(bytes, CP_UTF8, MB_ERR_INVALID_CHARS);
    return text.empty() ? Decode(bytes, CP_ACP, 0) : text;
}

void Tell(const std::wstring &text)
{
    ShowDeviceMessageBox(viewer.window, text.c_str(), kCaption, MB_ICONEXCLAMATION);
}

// Positions are character indexes into the control's text; 0 to -1 selects all of it.
void Select(long start, long end)
{
    CHARRANGE range{start, end};
    SendMessageW(viewer.text, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// The control formats what is selected, so this moves the selection; ShowPage sets it anew through
// FocusLink at the end.
void FormatCharacters(const TextSpan &span, const CHARFORMAT2W &format)
{
    Select(span.start, span.end);
    SendMessageW(viewer.text, EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&format));
}

// Face, height and colour are filled in every time, but the control takes only what the mask
// names. That is why callers that set just bold or a link can pass 0 points. Heights are in twips,
// 20 to the point, so 10 points give 200.
CHARFORMAT2W CharacterFormat(DWORD mask, DWORD effects, int points)
{
    CHARFORMAT2W format{};
    format.cbSize = sizeof(format);
    format.dwMask = mask;
    format.dwEffects = effects;
    format.yHeight = points * 20;
    format.crTextColor = kLinkColour;
    lstrcpynW(format.szFaceName, kTextFace, LF_FACESIZE);
    return format;
}

// Indents in twips: list items hang after their bullet, table rows sit a little in.
PARAFORMAT2 ParagraphFormat(BlockKind kind)
{
    PARAFORMAT2 format{};
    format.cbSize = sizeof(format);
    // All four values are in the mask, so those left at zero are applied too.
    format.dwMask = PFM_STARTINDENT | PFM_OFFSET | PFM_SPACEBEFORE | PFM_SPACEAFTER;
    switch (kind) {
    case BlockKind::kHeading1:
    case BlockKind::kHeading2:
        format.dySpaceBefore = 160;
        format.dySpaceAfter = 60;
        break;
    case BlockKind::kParagraph:
        format.dySpaceAfter = 100;
        break;
    case BlockKind::kListItem:
        format.dxStartIndent = 200;
        // The offset counts from the first line's indent: the bullet starts at 200 twips and the
        // following lines at 200 + 280 = 480.
        format.dxOffset = 280;
        format.dySpaceAfter = 40;
        break;
    case BlockKind::kTableRow:
        format.dxStartIndent = 120;
        format.dySpaceAfter = 40;
        break;
    }
    return format;
}

// Meant for headings only; any kind but kHeading1 gives 11.
int HeadingPoints(BlockKind kind)
{
    return kind == BlockKind::kHeading1 ? 14 : 11;
}

bool IsHeading(BlockKind kind)
{
    return kind == BlockKind::kHeading1 || kind == BlockKind::kHeading2;
}

// A font as the control makes it from a character format.
HFONT MakeTextFont(HDC dc, int points, bool bold)
{
    LOGFONTW font{};
    // Negative, so that it means the height of the characters and not of the line cell. 10 points
    // at 96 dpi: 200 * 96 / 1440 = 13.3, rounded to -13. The caller deletes the font.
    font.lfHeight = -MulDiv(points * 20, GetDeviceCaps(dc, LOGPIXELSY), 1440);
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, kTextFace, LF_FACESIZE);
    return CreateFontIndirectW(&font);
}

bool InBoldRun(const LaidOutPage &page, long position)
{
    for (const TextSpan &bold : page.boldRuns) {
        if (position >= bold.start && position < bold.end)
            return true;
    }
    return false;
}

// The fonts the page is drawn in, to measure it by.
struct PageFonts {
    // PageLineBreaks makes and deletes these.
    HFONT plain, bold, heading1, heading2;
};

// The width of each character of the block in the font it is drawn in.
std::vector<int> Advances(HDC dc, const PageFonts &fonts, const LaidOutPage &page, const BlockSpan &block)
{
    // For a block that is no heading this picks a font that the loop below does not use.
    HFONT heading = block.kind == BlockKind::kHeading1 ? fonts.heading1 : fonts.heading2;
    HGDIOBJ previous = SelectObject(dc, fonts.plain);
    std::vector<int> advances;
    for (long i = block.start; i < block.end; ++i) {
        SelectObject(dc, IsHeading(block.kind) ? heading : InBoldRun(page, i) ? fonts.bold : fonts.plain);
        SIZE size{};
        GetTextExtentPoint32W(dc, &page.text[static_cast<size_t>(i)], 1, &size);
        advances.push_back(size.cx);
    }
    // The fonts must not be selected any more when PageLineBreaks deletes them.
    SelectObject(dc, previous);
    return advances;
}

// Where the page's lines begin, as a Japanese page sets them: the control itself would break
// anywhere in Japanese text, or after a Latin word before a long Japanese run.
std::vector<long> PageLineBreaks(const LaidOutPage &page, int lineWidth)
{
    std::vector<long> breaks;
    HDC dc = GetDC(viewer.text);
    // Without a device context there are no breaks, and the control wraps the lines by itself.
    if (!dc)
        return breaks;
    PageFonts fonts{MakeTextFont(dc, kTextPoints, false), MakeTextFont(dc, kTextPoints, true),
                    MakeTextFont(dc, HeadingPoints(BlockKind::kHeading1), true),
                    MakeTextFont(dc, HeadingPoints(BlockKind::kHeading2), true)};
    int dpi = GetDeviceCaps(dc, LOGPIXELSX);
    for (const BlockSpan &block : page.blocks) {
        // The same format that FormatPage applies later, so the widths measured here agree with
        // the indents on the screen.
        PARAFORMAT2 format = ParagraphFormat(block.kind);
        // A list item at 96 dpi in 600 pixels: its indent of 200 twips is 13 pixels, so the first
        // line gets 600 - 13 - 4 = 583; the offset of 280 twips is 19, so later lines get 564.
        int first = lineWidth - MulDiv(format.dxStartIndent, dpi, 1440) - kLineSlack;
        int later = first - MulDiv(format.dxOffset, dpi, 1440);
        std::wstring_view text(page.text.data() + block.start, static_cast<size_t>(block.end - block.start));
        for (size_t start : LineStarts(text, Advances(dc, fonts, page, block), first, later,
                                       static_cast<size_t>(block.textStart - block.start)))
            breaks.push_back(block.start + static_cast<long>(start));
    }
    for (HFONT font : {fonts.plain, fonts.bold, fonts.heading1, fonts.heading2})
        DeleteObject(font);
    ReleaseDC(viewer.text, dc);
    return breaks;
}

// Each break becomes the control's own line break, the last first so that the earlier
// positions stay where they were.
void PutLineBreaks(const std::vector<long> &breaks)
{
    // With ST_SELECTION the text replaces the selection, which is empty here, so it is an
    // insertion. The control reads a string that begins with "{\rtf" as RTF.
    SETTEXTEX replace{ST_SELECTION, CP_ACP};
    // Relies on ascending breaks: with 10 and 25, inserting at 10 first would move the second
    // place to 26.
    for (auto at = breaks.rbegin(); at != breaks.rend(); ++at) {
        Select(*at, *at);
        SendMessageW(viewer.text, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&replace),
                     reinterpret_cast<LPARAM>("{\\rtf1 \\line}"));
    }
}

// The rectangle the control formats text in, not the window's width, which also covers the border
// and the scroll bar.
int LineWidth()
{
    RECT area{};
    SendMessageW(viewer.text, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
    return area.right - area.left;
}

void FormatPage(const LaidOutPage &laidOut)
{
    // The base font goes over everything first; headings, bold runs and links then change only
    // what their masks name. In the other order this call would undo the heading sizes.
    FormatCharacters(TextSpan{0, -1}, CharacterFormat(CFM_FACE | CFM_SIZE, 0, kTextPoints));
    for (const BlockSpan &block : laidOut.blocks) {
        Select(block.start, block.end);
        PARAFORMAT2 paragraph = ParagraphFormat(block.kind);
        SendMessageW(viewer.text, EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&paragraph));
        if (IsHeading(block.kind))
            FormatCharacters(block, CharacterFormat(CFM_BOLD | CFM_SIZE, CFE_BOLD, HeadingPoints(block.kind)));
    }
    for (const TextSpan &bold : laidOut.boldRuns)
        FormatCharacters(bold, CharacterFormat(CFM_BOLD, CFE_BOLD, 0));
    // CFE_LINK is what makes the control report the mouse over this text with EN_LINK.
    for (const LinkSpan &link : laidOut.links)
        FormatCharacters(link, CharacterFormat(CFM_LINK | CFM_UNDERLINE | CFM_COLOR, CFE_LINK | CFE_UNDERLINE, 0));
}

// An index outside the list, -1 included, chooses no link and scrolls to the top. That also covers
// a remembered index when the page has fewer links on its return.
void FocusLink(int index)
{
    viewer.focusedLink = index;
    if (index < 0 || index >= static_cast<int>(viewer.links.size())) {
        viewer.focusedLink = -1;
        Select(0, 0);
    } else {
        Select(viewer.links[index].start, viewer.links[index].end);
    }
    SendMessageW(viewer.text, EM_SCROLLCARET, 0, 0);
}

// Shows the page, its link of that index chosen; false, after a message, when it cannot be read.
bool ShowPage(const std::wstring &path, int focusedLink)
{
    std::string bytes;
    // Read before anything is changed, so after a failure the old page stays with its links
    // intact.
    if (!ReadWholeFile(path, &bytes)) {
        Tell(L"ヘルプファイルを開けません。\n" + path);
        return false;
    }
    HelpPage page = ParseHelpPage(DecodePage(std::move(bytes)));
    LaidOutPage unbroken = LayOutPage(page);
    SendMessageW(viewer.text, WM_SETREDRAW, FALSE, 0);
    SetWindowTextW(viewer.text, unbroken.text.c_str());
    // Remembered so that Layout can tell whether a new size needs new line breaks.
    viewer.lineWidth = LineWidth();
    std::vector<long> breaks = PageLineBreaks(unbroken, viewer.lineWidth);
    PutLineBreaks(breaks);
    // Each inserted break moves the text behind it, so the spans are shifted to match before they
    // are used for formatting and for links.
    LaidOutPage laidOut = WithLineBreaks(unbroken, breaks);
    FormatPage(laidOut);
    SendMessageW(viewer.text, WM_SETREDRAW, TRUE, 0);
    // The frame too: the scroll bar's place held the page before while drawing was off.
    RedrawWindow(viewer.text, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    viewer.page = path;
    viewer.addresses = std::move(page.links);
    viewer.links = std::move(laidOut.links);
    std::wstring title = page.title.empty() ? std::wstring(kCaption) + L" - " + path
                                            : page.title + L" - " + kCaption;
    SetWindowTextW(viewer.window, title.c_str());
    FocusLink(focusedLink);
    return true;
}

void ShowHistoryState()
{
    EnableWindow(viewer.back, !viewer.history.empty());
}

// Goes to another page and remembers this one and its chosen link for "戻る".
void GoTo(const std::wstring &path)
{
    // Taken before ShowPage overwrites both values, but recorded only if the new page appears, so
    // a link to an unreadable page adds no step back.
    Visit left{viewer.page, viewer.focusedLink};
    if (ShowPage(path, -1))
        viewer.history.push_back(left);
    ShowHistoryState();
}

void GoBack()
{
    // The button is disabled when there is no history, but the keys come here as well.
    if (viewer.history.empty())
        return;
    Visit last = viewer.history.back();
    // The visit is used up even if its page can no longer be read; the present page then stays.
    viewer.history.pop_back();
    ShowPage(last.page, last.focusedLink);
    ShowHistoryState();
}

void GoToContents()
{
    // Compares the paths as written, so the same file spelled differently counts as another page.
    if (viewer.page != viewer.contentsPage)
        GoTo(viewer.contentsPage);
}

// The browser gets the address as its command line, as the diary starts it.
void StartBrowser(const std::wstring &address)
{
    // CreateProcessW may write into the command line, so it gets a string of its own and not a
    // constant.
    std::wstring line = L"\"" + std::wstring(kBrowser) + L"\" " + address;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(kBrowser, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        Tell(L"ブラウザを起動できません。\n" + address);
        return;
    }
    // Closing the handles does not end the browser; it runs on independently.
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

void FollowLink(int index)
{
    // Enter without a chosen link arrives here with -1.
    if (index < 0 || index >= static_cast<int>(viewer.links.size()))
        return;
    // Chosen before the page is left, so that GoTo records it and going back returns to this link.
    viewer.focusedLink = index;
    // Refers into viewer.addresses, which ShowPage replaces, so it must not be used after GoTo.
    const std::wstring &address = viewer.addresses.at(viewer.links[index].link);
    LinkTarget target = ResolveLink(address, viewer.page);
    switch (target.kind) {
    case LinkKind::kPage:
        GoTo(target.address);
        break;
    case LinkKind::kWeb:
        StartBrowser(target.address);
        break;
    case LinkKind::kRefused:
        Tell(L"このリンクは開けません。\n" + address);
        break;
    }
}

// Tab goes round the page's links, Shift+Tab backwards.
void StepLinks(int step)
{
    int count = static_cast<int>(viewer.links.size());
    if (count == 0)
        return;
    // With three links and none chosen, Tab gives (-1 + 1 + 3) % 3 = 0, the first, and Shift+Tab
    // (0 - 1 + 3) % 3 = 2, the last. Adding the count keeps the sum from going negative.
    int from = viewer.focusedLink < 0 ? (step > 0 ? -1 : 0) : viewer.focusedLink;
    FocusLink((from + step + count) % count);
}

void Layout(int width, int height)
{
    MoveWindow(viewer.back, 2, 2, kButtonWidth, kButtonHeight, TRUE);
    MoveWindow(viewer.contents, kButtonWidth + 6, 2, kButtonWidth, kButtonHeight, TRUE);
    int top = kButtonHeight + 4;
    MoveWindow(viewer.text, 0, top, width, height > top ? height - top : 0, TRUE);
    // Breaks the lines anew only for a changed width, reading the page's file again. During
    // opening no page is set yet, so the first call just places the controls.
    if (!viewer.page.empty() && LineWidth() != viewer.lineWidth)
        ShowPage(viewer.page, viewer.focusedLink);
}

LRESULT OnNotify(const NMHDR *header)
{
    if (header->hwndFrom != viewer.text || header->code != EN_LINK)
        return 0;
    const auto *link = reinterpret_cast<const ENLINK *>(header);
    // The control reports several mouse messages over a link; only releasing the left button
    // follows it. The range it gives is in the same positions as viewer.links.
    if (link->msg == WM_LBUTTONUP)
        FollowLink(LinkAt(viewer.links, link->chrg.cpMin));
    return 0;
}

void OnCommand(int id)
{
    if (id == kHelpBackButton)
        GoBack();
    else if (id == kHelpContentsButton)
        GoToContents();
    // A click leaves the focus on the button, and HandleHelpViewerKey takes only keys that go to
    // the text.
    SetFocus(viewer.text);
}

LRESULT CALLBACK ViewerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        Layout(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_SETFOCUS:
        SetFocus(viewer.text);
        return 0;
    case WM_NOTIFY:
        return OnNotify(reinterpret_cast<const NMHDR *>(lParam));
    case WM_COMMAND:
        // A nonzero lParam marks a message from a control; menus and accelerators send zero.
        if (lParam != 0 && HIWORD(wParam) == BN_CLICKED)
            OnCommand(LOWORD(wParam));
        return 0;
    case WM_DESTROY:
        // Clears the handles while the window goes, so that later keys are no longer taken for the
        // viewer's.
        viewer = Viewer{};
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Needs viewer.window to be set. The child starts without a size, which Layout gives it.
HWND MakeChild(const wchar_t *className, const wchar_t *text, DWORD style, int id)
{
    return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, viewer.window,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

bool RegisterViewerClass(HINSTANCE instance)
{
    WNDCLASSW existing;
    // The class outlives the window, so a second opening in the same process finds it registered.
    if (GetClassInfoW(instance, kHelpViewerClass, &existing))
        return true;
    WNDCLASSW viewerClass{};
    viewerClass.lpfnWndProc = ViewerProc;
    viewerClass.hInstance = instance;
    viewerClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    viewerClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    viewerClass.lpszClassName = kHelpViewerClass;
    return RegisterClassW(&viewerClass) != 0;
}

} // namespace

HWND OpenHelpViewer(HINSTANCE instance, const std::wstring &contentsPage)
{
    // The rich edit control's class comes with its library.
    if (!LoadLibraryW(L"riched20.dll") || !RegisterViewerClass(instance))
        return nullptr;
    // As on the handheld, the viewer takes the whole screen.
    RECT screen{0, 0, 640, 480};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    viewer = Viewer{};
    viewer.contentsPage = contentsPage;
    // The messages sent during creation reach ViewerProc before viewer.window and the child
    // handles are set.
    viewer.window = CreateWindowExW(0, kHelpViewerClass, kCaption, WS_OVERLAPPEDWINDOW, screen.left, screen.top,
                                    screen.right - screen.left, screen.bottom - screen.top, nullptr,
                                    nullptr, instance, nullptr);
    if (!viewer.window)
        return nullptr;
    viewer.back = MakeChild(L"BUTTON", L"戻る", BS_PUSHBUTTON, kHelpBackButton);
    viewer.contents = MakeChild(L"BUTTON", L"目次", BS_PUSHBUTTON, kHelpContentsButton);
    // ES_NOHIDESEL keeps the chosen link visible without the focus. ES_DISABLENOSCROLL keeps the
    // scroll bar in place on short pages too, so the line width does not depend on a page's
    // length.
    viewer.text = MakeChild(RICHEDIT_CLASSW, L"",
                            WS_VSCROLL | WS_BORDER | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_NOHIDESEL |
                                ES_DISABLENOSCROLL,
                            kHelpPageText);
    if (!viewer.back || !viewer.contents || !viewer.text) {
        DestroyWindow(viewer.window);
        return nullptr;
    }
    // Without this mask the control sends no EN_LINK, and clicks on links would do nothing.
    SendMessageW(viewer.text, EM_SETEVENTMASK, 0, ENM_LINK);
    RECT client;
    GetClientRect(viewer.window, &client);
    // Comes before the first page, because ShowPage breaks lines by the control's real width.
    Layout(client.right, client.bottom);
    if (!ShowPage(contentsPage, -1)) {
        DestroyWindow(viewer.window);
        return nullptr;
    }
    ShowHistoryState();
    return viewer.window;
}

// True means that the key is used up and must not be dispatched as well.
bool HandleHelpViewerKey(const MSG &message)
{
    if (!viewer.text || message.hwnd != viewer.text)
        return false;
    if (message.message == WM_KEYDOWN) {
        switch (message.wParam) {
        case VK_TAB:
            StepLinks(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
            return true;
        case VK_RETURN:
            FollowLink(viewer.focusedLink);
            return true;
        case VK_BACK:
            GoBack();
            return true;
        }
    } else if (message.message == WM_SYSKEYDOWN) {
        // Keys pressed with Alt come as system keys: Alt+Left goes back and Alt+Home to the
        // contents. Others are passed on, so that Alt+F4 still closes the window.
        if (message.wParam == VK_LEFT)
            GoBack();
        else if (message.wParam == VK_HOME)
            GoToContents();
        else
            return false;
        return true;
    }
    return false;
}

// Returns 1 when the viewer could not be opened and 0 once its window is closed.
int RunHelpViewer(HINSTANCE instance, const std::wstring &contentsPage, int show)
{
    HWND window = OpenHelpViewer(instance, contentsPage);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);
    SetFocus(viewer.text);
    MSG message;
    // GetMessageW gives 0 for WM_QUIT and -1 for an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleHelpViewerKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
