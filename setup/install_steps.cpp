/*
 * Reads the recorded install folder, or records a typed one: the text is checked, the start of the
 * location file is overwritten, then the main page and the sub pages are rewritten in turn. The
 * steps that can fail hand back an empty optional on success or the notice to show, and the first
 * notice ends the run. Nothing is rolled back: the location file is written before the pages, so a
 * page failure leaves the new folder recorded while later pages keep their old links.
 */
#include "install_steps.h"

#include "file_bytes.h"
#include "file_replace.h"
#include "help_links.h"
#include "install_location.h"
#include "setup_messages.h"

#include <utility>

namespace {

SetupNotice Error(std::wstring text)
{
    return {std::move(text), NoticeCaption::Error};
}

SetupNotice ProgramNotice(std::wstring text)
{
    return {std::move(text), NoticeCaption::ProgramName};
}

// TooLong leaves the switch for the last return, so a value comes back on every path; an
// enumerator without a case here would also get the too-long text.
const wchar_t *RefusalText(FolderRefusal refusal)
{
    switch (refusal) {
    case FolderRefusal::Empty: return kFolderEmpty;
    case FolderRefusal::ReservedCharacter: return kFolderReservedCharacter;
    case FolderRefusal::NotDevicePath: return kFolderNotDevicePath;
    case FolderRefusal::NotInCodePage: return kFolderNotInCodePage;
    case FolderRefusal::TooLong: break;
    }
    return kFolderTooLong;
}

// Adds no separator, so pageName has to bring its own leading backslash.
std::wstring PagePath(const std::string &folder, std::string_view pageName)
{
    return WideFolder(folder + std::string(pageName));
}

// Writes a rewritten page; an unchanged page is left as it is.
std::optional<SetupNotice> WritePage(const std::wstring &path, const std::string &original,
                                     const std::string &rewritten)
{
    if (rewritten == original)
        return std::nullopt;
    if (ReplaceWholeFile(path.c_str(), rewritten.data(), rewritten.size()) != ERROR_SUCCESS)
        return Error(kWriteError);
    return std::nullopt;
}

// Reads a page whole; missing is the text for a page that cannot be opened.
std::optional<SetupNotice> ReadPage(const std::wstring &path, std::wstring missing, std::string *page)
{
    switch (ReadWholeFile(path, page)) {
    case FileResult::NotOpened: return Error(std::move(missing));
    case FileResult::Failed: return Error(kReadError);
    case FileResult::Done: break;
    }
    return std::nullopt;
}

std::optional<SetupNotice> PointMainPage(const std::string &folder)
{
    std::wstring path = PagePath(folder, kMainPageName);
    std::string page;
    if (std::optional<SetupNotice> failure = ReadPage(path, kMainPageMissing, &page))
        return failure;
    // The rewrite works on a copy, so WritePage can compare it with the bytes read, and a page
    // found invalid half way is never written.
    std::string rewritten = page;
    if (!PointMainPageAt(rewritten, folder))
        return Error(kPageInvalid);
    return WritePage(path, page, rewritten);
}

std::optional<SetupNotice> PointSubPage(const std::string &folder, std::string_view pageName)
{
    std::wstring path = PagePath(folder, pageName);
    std::string page;
    if (std::optional<SetupNotice> failure = ReadPage(path, path + kPageMissing, &page))
        return failure;
    std::string rewritten = page;
    // Only Invalid stops the run. A page without the link gives NotFound and goes on unchanged, so
    // WritePage skips it.
    if (PointSubPageAt(rewritten, folder) == LinkRewrite::Invalid)
        return Error(kPageInvalid);
    return WritePage(path, page, rewritten);
}

}  // namespace

std::optional<SetupNotice> ReadRecordedFolder(const std::wstring &locationPath, std::wstring *folder)
{
    // Cleared first, so that a failed read leaves the caller an empty text and not a stale one.
    folder->clear();
    std::string bytes;
    switch (ReadFileHead(locationPath, kLocationBytes, &bytes)) {
    case FileResult::NotOpened: return ProgramNotice(kLocationFileMissing);
    case FileResult::Failed: return Error(kReadError);
    case FileResult::Done: break;
    }
    *folder = WideFolder(RecordedFolder(bytes));
    return std::nullopt;
}

SetupNotice RecordInstallFolder(const std::wstring &locationPath, const std::wstring &typed)
{
    std::string folder;
    if (std::optional<FolderRefusal> refusal = FolderText(typed, &folder))
        return ProgramNotice(RefusalText(*refusal));
    // The folder must be the one the diary was installed in before anything is written.
    DWORD mainPage = GetFileAttributesW(PagePath(folder, kMainPageName).c_str());
    // A directory that bears the page's name does not count as the page.
    if (mainPage == INVALID_FILE_ATTRIBUTES || (mainPage & FILE_ATTRIBUTE_DIRECTORY))
        return ProgramNotice(kFolderWithoutHelp);

    // The NUL cuts off what an older, longer text leaves behind: "\A" and its NUL over "\Old"
    // gives "\A", NUL, "d". The longest folder, 259 bytes, fills the 260 significant bytes with
    // it.
    std::string record = folder;
    record += '\0';
    switch (OverwriteFileStart(locationPath, record)) {
    case FileResult::NotOpened: return ProgramNotice(kLocationFileMissing);
    case FileResult::Failed: return ProgramNotice(kWriteError);
    case FileResult::Done: break;
    }

    if (std::optional<SetupNotice> failure = PointMainPage(folder))
        return *failure;
    for (std::string_view pageName : kSubPageNames) {
        if (std::optional<SetupNotice> failure = PointSubPage(folder, pageName))
            return *failure;
    }
    return ProgramNotice(kSetupDone);
}
