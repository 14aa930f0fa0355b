/*
 * Builds and removes the scratch folder tree and supplies the help pages for it. The same
 * functions make the text that is written and the text that is expected, so a test compares whole
 * pages by calling them with another folder.
 */
#include "setup_fixture.h"

#include "device_testing.h"
#include "install_location.h"

#include <gtest/gtest.h>

ScratchInstall::ScratchInstall()
{
    // Clears what an interrupted run may have left, so each test starts with an empty install
    // folder and no location file.
    RemoveFolderTree(kRoot);
    EXPECT_TRUE(CreateFolderPath(kInstallFolder));
}

ScratchInstall::~ScratchInstall()
{
    RemoveFolderTree(kRoot);
}

std::string ScratchInstall::MainPage(const std::string &folder)
{
    std::string page = "<html><body><h1>help</h1><ul>\r\n";
    // Page names start with their own backslash, so they are joined to the folder without a
    // separator.
    for (std::string_view pageName : kSubPageNames)
        page += "<li><a href=\"" + folder + std::string(pageName) + "\">page</a></li>\r\n";
    return page + "</ul></body></html>\r\n";
}

std::string ScratchInstall::SubPage(const std::string &folder, std::string_view pageName)
{
    return "<html><body><p>" + std::string(pageName.substr(1)) + "</p><a href=\"" + folder +
           "\\vemo.htp\">back</a></body></html>\r\n";
}

// A failed write ends this function, but the calling test goes on.
void ScratchInstall::WritePages(const std::string &folder) const
{
    ASSERT_TRUE(WriteFileBytes(PagePath(kMainPageName), MainPage(folder)));
    for (std::string_view pageName : kSubPageNames)
        ASSERT_TRUE(WriteFileBytes(PagePath(pageName), SubPage(folder, pageName)));
}

std::wstring ScratchInstall::PagePath(std::string_view pageName) const
{
    return kInstallFolder + WideFolder(pageName);
}

std::string ScratchInstall::Page(std::string_view pageName) const
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(PagePath(pageName), &bytes));
    return bytes;
}
