/*
 * Checks how arguments are cut from a full command line, that a separate program receives exactly
 * those, and how AppMessageBox fills in caption, icon and flags. The second test starts a probe
 * from this program's own folder and compares the file it leaves and its exit codes.
 */
#include <gtest/gtest.h>
#include "device_testing.h"
#include "framework_probe.h"
#include "message_box_recorder.h"
#include "modal_driver.h"

namespace {

TEST(CommandLine, ArgumentsFollowTheProgramPathAndItsBlanks)
{
    // Blanks between path and arguments are skipped, while blanks at the end of the arguments
    // stay, as the second row shows.
    struct Case {
        const wchar_t *full;
        const wchar_t *arguments;
    } cases[] = {
        {L"\"\\Windows\\Alarm.exe\" -a5 -A", L"-a5 -A"},
        {L"\"C:\\Program Files\\Trunvo.exe\"   /PC c:\\x\\*.d* ", L"/PC c:\\x\\*.d* "},
        {L"Alarm.exe AppRunAtTime", L"AppRunAtTime"},
        {L"\"\\Windows\\Alarm.exe\"", L""},
        {L"\"\\Windows\\Alarm.exe\" ", L""},
        {L"Alarm.exe", L""},
        {L"\"unterminated path", L""},
        {L"", L""},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(CommandLineArguments(c.full), c.arguments) << c.full;
    EXPECT_STREQ(CommandLineArguments(nullptr), L"");
}

TEST(CommandLine, ProgramReadsExactlyWhatFollowsItsQuotedPath)
{
    wchar_t self[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring probe(self);
    // Keeps the folder with its last backslash and swaps the file name.
    probe = probe.substr(0, probe.rfind(L'\\') + 1) + L"framework_probe.exe";
    CreateFolderPath(L"C:\\tests");
    // Output left by an earlier run could otherwise satisfy the read below.
    DeleteFileW(kProbeOutput);

    // 99 is neither exit code expected below, so a code that is never written shows up.
    DWORD exitCode = 99;
    ASSERT_TRUE(RunDeviceProgram(probe, L"-f200204031230 -AM \"会議\"", 20000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kProbeOutput, &bytes));
    // Two bytes make one wide character; the whole file is compared, so a byte-order mark or
    // terminator would fail.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t *>(bytes.data()), bytes.size() / 2),
              L"-f200204031230 -AM \"会議\"");
    DeleteFileW(kProbeOutput);

    // InitInstance answering TRUE runs the message loop; the quit code ends the process.
    ASSERT_TRUE(RunDeviceProgram(probe, L"loop", 20000, &exitCode));
    EXPECT_EQ(exitCode, 3u);
}

TEST(AppMessageBox, CaptionIsTheAppNameWithExclamationUnlessToldOtherwise)
{
    TestApplication app;
    MessageBoxRecorder boxes;
    AppMessageBox(L"パラメータの指定に誤りがあります");
    // Set after the first box, so IDNO answers the second one.
    boxes.Answer(IDNO);
    EXPECT_EQ(AppMessageBox(L"同期を取りやめますか？", MB_YESNO | MB_ICONQUESTION), IDNO);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"パラメータの指定に誤りがあります");
    EXPECT_EQ(boxes.Boxes()[0].caption, kTestAppName);
    EXPECT_EQ(boxes.Boxes()[0].Buttons(), static_cast<UINT>(MB_OK));
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_TRUE(boxes.Boxes()[0].type & MB_SETFOREGROUND);
    EXPECT_EQ(boxes.Boxes()[1].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(boxes.Boxes()[1].Icon(), static_cast<UINT>(MB_ICONQUESTION));
}


} // namespace
