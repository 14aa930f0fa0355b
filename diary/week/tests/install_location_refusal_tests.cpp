/*
 * Starts the diary with an install-location file that is wrong or unreadable and checks that the
 * start is refused and leaves no trace. The fixture has already pointed the file at a good data
 * folder; a test then spoils or holds the file and calls OpenMainWindow directly, expecting null.
 * The recorded message box shows which fault was found, and listings of the device's names before
 * and after show whether anything was made.
 */
#include "diary_window_fixture.h"

#include <set>
#include <string>

namespace {

// The install-location file is checked as setup checks what it records; a file that gives no
// folder of the device stops the start with a message naming the file and what is wrong, and
// nothing is made anywhere.
class InstallLocationRefusalTest : public DiaryWindowTest {
protected:
    // Every name in a folder, and below it in the tests' own folders.
    static void ListTree(const std::wstring &folder, std::set<std::wstring> *names)
    {
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
        if (find == INVALID_HANDLE_VALUE)
            return;
        do {
            std::wstring name = found.cFileName;
            // Following "." would list the same folder again without end.
            if (name == L"." || name == L"..")
                continue;
            const std::wstring path = folder + L"\\" + name;
            names->insert(path);
            // The rfind at position 0 is a starts-with test. A folder such as C:\windows is
            // recorded by name but not entered, so changes inside it do not upset the comparison.
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && path.rfind(L"C:\\tests", 0) == 0)
                ListTree(path, names);
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }

    static std::set<std::wstring> DeviceNames()
    {
        std::set<std::wstring> names;
        // ListTree appends "\*", which makes this the root of the drive and not its current
        // folder.
        ListTree(L"C:", &names);
        return names;
    }
};

TEST_F(InstallLocationRefusalTest, AFolderThatIsNotTheDevicesStopsTheStartAndMakesNothing)
{
    const std::wstring outside = L"Z:\\tmp\\vemo-outside-diary";
    const std::wstring setUp = L"\r\nﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟを行って下さい。";
    const struct {
        const char *name;
        std::string bytes;
        std::wstring says;
    } cases[] = {
        {"drive", ToShiftJis(outside) + "\r\n",
         L"に記録されたデータフォルダにドライブ名が含まれています。機器のフォルダ（\\で始まる）だけが使えます。"},
        {"network", "\\\\host\\share\\vemo\r\n",
         L"に記録されたデータフォルダがネットワーク上のフォルダです。機器のフォルダ（\\で始まる）だけが使えます。"},
        {"relative", "tests\\diaryshell\\data\r\n",
         L"に記録されたデータフォルダが機器のフォルダ（\\で始まる）ではありません。"},
        {"empty", "", L"にデータフォルダが記録されていません。"},
        {"line end only", "\r\n\\tests\\diaryshell\\data", L"にデータフォルダが記録されていません。"},
        {"not Shift-JIS", "\\tests\\\x82\x20\xff\xfe\r\n",
         L"に記録されたデータフォルダが、フォルダ名として読める文字（Shift-JIS）ではありません。"},
        {"UTF-16", std::string("\xff\xfe\\\0t\0e\0s\0t\0s\0", 14),
         L"に記録されたデータフォルダが、フォルダ名として読める文字（Shift-JIS）ではありません。"},
        {"line feed", "\\tests\\diaryshell\\new\n",
         L"に記録されたデータフォルダが、フォルダ名として読める文字（Shift-JIS）ではありません。"},
    };
    // SetUp made this tree. With it gone, a start that creates the data folder adds a name to the
    // listing.
    RemoveFolderTree(kFolder);
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        ASSERT_TRUE(WriteFileBytes(kLocationFile, entry.bytes));
        // Taken after the location file is written, so that the file itself is in both listings.
        const std::set<std::wstring> before = DeviceNames();
        boxes.Clear();
        EXPECT_EQ(OpenMainWindow(GetModuleHandleW(nullptr)), nullptr);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, L"\\windows\\voruroru.txt" + entry.says + setUp);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONERROR));
        EXPECT_EQ(diary.exitCode, kExitNoDataFolder);
        EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
        EXPECT_TRUE(DeviceNames() == before);
        // The listing covers C: alone, so the folder on the other drive is looked up by itself.
        EXPECT_EQ(GetFileAttributesW(outside.c_str()), INVALID_FILE_ATTRIBUTES);
        // The next case has to start as a new run would, and TearDown does this just once, after
        // the last case.
        UnregisterClassW(kMainWindowClass, GetModuleHandleW(nullptr));
    }
}

TEST_F(InstallLocationRefusalTest, AFileThatCannotBeReadStopsTheStartNamingIt)
{
    // The file still holds the good folder from SetUp, so the refusal can come only from the hold.
    FileHeldElsewhere held(kLocationFile);
    ASSERT_TRUE(held.Held());
    EXPECT_EQ(OpenMainWindow(GetModuleHandleW(nullptr)), nullptr);
    EXPECT_EQ(boxes.OnlyText(),
              L"\\windows\\voruroru.txtを読み込めませんでした。\r\nﾍﾞﾓ日誌CEのｾｯﾄｱｯﾌﾟを行って下さい。");
    EXPECT_EQ(GetFileAttributesW(DataPath(L"DailiData.Sys").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
