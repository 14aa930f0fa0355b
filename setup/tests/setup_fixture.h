#pragma once
#include <windows.h>
#include <string>

#include "help_links.h"

// A scratch install: a location file and an install folder with small help pages whose links
// point at an old folder. Removed again at the end of each test.
class ScratchInstall {
public:
    static constexpr wchar_t kRoot[] = L"C:\\tests\\pelkon";
    static constexpr wchar_t kLocation[] = L"C:\\tests\\pelkon\\voruroru.txt";
    static constexpr wchar_t kInstallFolder[] = L"C:\\tests\\pelkon\\Install";
    // The same folder as the user types it: a device path.
    static constexpr wchar_t kTypedInstallFolder[] = L"\\tests\\pelkon\\Install";

    ScratchInstall();
    ~ScratchInstall();

    // The main page's fixture text with its links pointing into folder.
    static std::string MainPage(const std::string &folder);
    // A further page's fixture text with its link to the main page pointing into folder.
    static std::string SubPage(const std::string &folder, std::string_view pageName);

    // Writes all eight pages, linked to folder, into the install folder.
    void WritePages(const std::string &folder) const;
    std::wstring PagePath(std::string_view pageName) const;
    std::string Page(std::string_view pageName) const;
};
