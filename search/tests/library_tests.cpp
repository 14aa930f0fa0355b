/*
 * Loads the built library as a caller does, calls its one export on files written under a test
 * folder, and judges it by the return code and by the lines read back from the result and error
 * files. A shared fixture binds the export once for the suite and gives each test an empty data
 * folder. Some tests redirect single system calls of the library to make them fail or to make a
 * search count as long. Others run a helper thread beside the search, since the search holds the
 * calling thread until it returns. The large generated inputs are judged against a separate
 * reference matcher.
 */
#include "import_patch.h"
#include "reference_search.h"
#include "search_clock_ahead.h"
#include "search_string.h"
#include "device_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <thread>

namespace {

// 23 characters long, so kData has 28; the tests of path lengths compute their names from these
// sizes.
const std::wstring kRoot = L"C:\\tests\\search-library";
const std::wstring kData = kRoot + L"\\data";
const std::wstring kResult = kRoot + L"\\SearchResult.txt";
const std::wstring kErrors = kRoot + L"\\SearchError.txt";

class SearchLibraryTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = LoadLibraryW(L"SearchString.DLL");
        ASSERT_NE(library, nullptr);
        // GetProcAddress returns a generic function pointer; the step through void * avoids
        // compiler warnings about casting between unlike function types.
        search = reinterpret_cast<SearchStringFunction>(
            reinterpret_cast<void *>(GetProcAddress(library, "SearchString")));
        ASSERT_NE(search, nullptr);
    }
    static void TearDownTestSuite() { FreeLibrary(library); }

    void SetUp() override
    {
        // Removes what an aborted run may have left, as a stale result file would spoil the checks
        // that nothing was created.
        RemoveFolderTree(kRoot);
        ASSERT_TRUE(CreateFolderPath(kData));
    }
    void TearDown() override { RemoveFolderTree(kRoot); }

    // The options the diary passes, over the test's data folder.
    static SearchOptions DiaryOptions(BYTE compareFlags = 1)
    {
        // The 1 after compareFlags keeps the scan out of subfolders, and the last 1 lets a match
        // start only where a character starts. The folder pointer stays valid because kData lives
        // as long as the program.
        return {L"*.dat", kData.c_str(), compareFlags, 1, kTextAnsi, 1};
    }
    // Runs one search with the result going to kResult. The strings and options are passed by
    // pointer and outlive the call, which returns when the whole scan is over.
    static int Search(const std::wstring &text, const SearchOptions &options,
                      const std::wstring &errorPath = kErrors)
    {
        return search(text.c_str(), &options, kResult.c_str(), errorPath.c_str());
    }

    // Static because the suite shares one loaded copy; both members can be used between
    // SetUpTestSuite and TearDownTestSuite.
    static HMODULE library;
    static SearchStringFunction search;
};

HMODULE SearchLibraryTest::library;
SearchStringFunction SearchLibraryTest::search;

// Stores the text in the code page, so a kanji takes two bytes and offsets in the results count
// bytes. A failed ASSERT leaves this helper but not the calling test, which is marked as failed
// and goes on.
void WriteText(const std::wstring &path, const std::wstring &text)
{
    ASSERT_TRUE(WriteFileBytes(path, ToShiftJis(text))) << path.c_str();
}

// Splits the file at CR LF: "a\r\nb\r\n" gives a line from 0 to 1, goes on at 3 and gives a line
// from 3 to 4, then stops at 6, the end. An empty file gives no lines. The checks are EXPECT, as
// ASSERT cannot be used in a function that returns a value.
std::vector<std::wstring> Lines(const std::wstring &path)
{
    std::string bytes;
    EXPECT_TRUE(ReadFileBytes(path, &bytes)) << path.c_str();
    std::wstring text = FromShiftJis(bytes);
    std::vector<std::wstring> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(L"\r\n", start);
        EXPECT_NE(end, std::wstring::npos) << "line without its end";
        // The unfinished rest is reported but not returned; going on from npos + 2 would start
        // over near the beginning of the text.
        if (end == std::wstring::npos)
            break;
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The file names of the result file's lines, in their order.
std::vector<std::wstring> ResultNames()
{
    // The name ends at the first comma, so this suits test files whose names have no comma.
    std::vector<std::wstring> names;
    for (const std::wstring &line : Lines(kResult))
        names.push_back(line.substr(0, line.find(L',')));
    return names;
}

bool Exists(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST_F(SearchLibraryTest, BadArgumentsGiveTwoAndCreateNothing)
{
    std::wstring longText(256, L'a');
    // Longer than the 259 characters that SearchString accepts for a path, a mask or a folder, so
    // one string serves all four cases.
    std::wstring longPath = kRoot + L"\\" + std::wstring(260 - kRoot.size(), L'r');
    SearchOptions longMask = DiaryOptions();
    longMask.mask = longPath.c_str();
    SearchOptions longFolder = DiaryOptions();
    longFolder.folder = longPath.c_str();
    SearchOptions diary = DiaryOptions();
    struct Case {
        const char *name;
        const wchar_t *text;
        const SearchOptions *options;
        const wchar_t *result;
        const wchar_t *errors;
    } cases[] = {
        {"no text", nullptr, &diary, kResult.c_str(), kErrors.c_str()},
        {"empty text", L"", &diary, kResult.c_str(), kErrors.c_str()},
        {"text of 256 characters", longText.c_str(), &diary, kResult.c_str(), kErrors.c_str()},
        {"no result path", L"a", &diary, nullptr, kErrors.c_str()},
        {"empty result path", L"a", &diary, L"", kErrors.c_str()},
        {"result path of 260 characters", L"a", &diary, longPath.c_str(), kErrors.c_str()},
        {"error path of 260 characters", L"a", &diary, kResult.c_str(), longPath.c_str()},
        {"mask of 260 characters", L"a", &longMask, kResult.c_str(), kErrors.c_str()},
        {"folder of 260 characters", L"a", &longFolder, kResult.c_str(), kErrors.c_str()},
    };
    // SearchString checks its arguments before it creates the output files, so a refused call must
    // leave neither file behind, nor one under the overlong path.
    for (const Case &c : cases) {
        EXPECT_EQ(search(c.text, c.options, c.result, c.errors), SearchBadArgs) << c.name;
        EXPECT_FALSE(Exists(kResult)) << c.name;
        EXPECT_FALSE(Exists(kErrors)) << c.name;
        EXPECT_FALSE(Exists(longPath)) << c.name;
    }
    // One character fewer is the longest text accepted. This comes after the loop because the
    // accepted call creates both output files, which the loop checks to be absent.
    longText.pop_back();
    EXPECT_EQ(Search(longText, diary), SearchNotFound) << "255 characters are a valid text";
}

TEST_F(SearchLibraryTest, OutputFileThatCannotBeCreatedGivesThreeAndTheResultFileIsClosed)
{
    // Creating a file does not create its folder, so this path fails both as a result file and as
    // an error file.
    const std::wstring inMissingFolder = kRoot + L"\\missing\\out.txt";
    WriteText(kData + L"\\20020403.dat", L"会議");
    SearchOptions diary = DiaryOptions();
    // The result file is created first; when that fails, the error file is not attempted.
    EXPECT_EQ(search(L"会議", &diary, inMissingFolder.c_str(), kErrors.c_str()), SearchCannotCreate);
    EXPECT_FALSE(Exists(kErrors));

    // Here the result file already exists when the error file fails. SearchString closes it but
    // leaves it on the disk, and the deletion below would be refused while a handle that does not
    // share deletion was open.
    EXPECT_EQ(Search(L"会議", diary, inMissingFolder), SearchCannotCreate);
    EXPECT_TRUE(Exists(kResult));
    EXPECT_TRUE(DeleteFileW(kResult.c_str())) << "the result file is left open";
}

TEST_F(SearchLibraryTest, EachMatchGivesALineWithTheFilesSizeTimeAndOffset)
{
    std::wstring path = kData + L"\\20020403.dat";
    // The first match is at byte 57 and takes 4 bytes, then 100 dashes fill bytes 61 to 160, so
    // the second is at 161. Counted in characters it would be at 159, so the expected line also
    // shows that offsets are in bytes.
    std::wstring text = std::wstring(57, L'-') + L"会議" + std::wstring(100, L'-') + L"会議";
    // The text so far has 165 bytes; 247 dots bring the file to the 412 bytes expected in the size
    // field.
    text += std::wstring(412 - ToShiftJis(text).size(), L'.');
    WriteText(path, text);
    // Set after the text is written, because writing gives the file the current time.
    ASSERT_TRUE(SetLastWriteTime(path, MakeLocalTime(2002, 4, 3, 21, 5)));
    WriteText(kData + L"\\20020401.dtw", L"会議"); // not a day entry

    EXPECT_EQ(Search(L"会議", DiaryOptions()), SearchFound);
    EXPECT_EQ(Lines(kResult), (std::vector<std::wstring>{
                                  L"20020403.dat," + kData + L",412,2002/04/03 21:05,57",
                                  L"20020403.dat," + kData + L",412,2002/04/03 21:05,161"}));
    // Lines also expects the file to be readable: a search without errors still creates the error
    // file and leaves it empty.
    EXPECT_TRUE(Lines(kErrors).empty());
}

TEST_F(SearchLibraryTest, FileThatCannotBeOpenedIsListedAndTheScanGoesOn)
{
    WriteText(kData + L"\\20020401.dat", L"会議");
    WriteText(kData + L"\\20020402.dat", L"x会議");
    // Must stay alive until the search returns, as it is what keeps the library from opening the
    // first file.
    FileHeldElsewhere held(kData + L"\\20020401.dat");
    ASSERT_TRUE(held.Held());

    EXPECT_EQ(Search(L"会議", DiaryOptions()), SearchFound);
    std::vector<std::wstring> lines = Lines(kResult);
    ASSERT_EQ(lines.size(), 1u);
    // The name and its comma take 13 characters; with the comma included, a longer name that
    // begins alike would not pass.
    EXPECT_EQ(lines[0].substr(0, 13), L"20020402.dat,");
    EXPECT_EQ(Lines(kErrors), std::vector<std::wstring>{kData + L"\\20020401.dat"});
}

TEST_F(SearchLibraryTest, OutputFilesAreNeverSearchedHoweverTheirPathsAreSpelt)
{
    WriteText(kData + L"\\zzq.dat", L"zzq");
    // SearchString turns this into a full path on the current drive, so the test relies on that
    // drive being C:. The case still differs from the names in the folder listing, and the scan
    // has to recognise its own file all the same.
    std::wstring result = L"\\TESTS\\search-library\\DATA\\ZZQ-result.txt"; // no drive, other case
    std::wstring errors = kData + L"\\zzq-errors.txt";
    SearchOptions options = DiaryOptions();
    // With the mask *.dat the two .txt output files would not be listed at all and the test would
    // prove nothing.
    options.mask = L"*.*";
    EXPECT_EQ(search(L"zzq", &options, result.c_str(), errors.c_str()), SearchFound);
    std::vector<std::wstring> lines = Lines(L"C:" + result);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 8), L"zzq.dat,");
    // An output file that the scan tried to search but could not open would be listed here, so an
    // empty file rules that out as well.
    EXPECT_TRUE(Lines(errors).empty());
}

TEST_F(SearchLibraryTest, StartFolderWithoutFilesOrThatCannotBeListed)
{
    // The folder exists but holds no *.dat file, which is an ordinary search without matches; a
    // folder that does not exist gives a listing failure instead.
    EXPECT_EQ(Search(L"a", DiaryOptions()), SearchNotFound) << "no file found";
    SearchOptions missing = DiaryOptions();
    std::wstring missingFolder = kData + L"\\missing";
    missing.folder = missingFolder.c_str();
    EXPECT_EQ(Search(L"a", missing), SearchListFailed);
}

TEST_F(SearchLibraryTest, SubfoldersAreScannedDepthFirstBeforeTheFolderItself)
{
    ASSERT_TRUE(CreateFolderPath(kData + L"\\sub\\deep"));
    WriteText(kData + L"\\a.dat", L"needle");
    WriteText(kData + L"\\sub\\b.dat", L"needle");
    WriteText(kData + L"\\sub\\deep\\c.dat", L"needle");
    SearchOptions options = DiaryOptions();
    options.noSubfolders = 0;
    EXPECT_EQ(Search(L"needle", options), SearchFound);
    // The exact order matters: the deepest folder comes first and the start folder's own file
    // last.
    EXPECT_EQ(ResultNames(), (std::vector<std::wstring>{L"c.dat", L"b.dat", L"a.dat"}));

    options.noSubfolders = 1;
    EXPECT_EQ(Search(L"needle", options), SearchFound);
    // The result file is created anew by each search, so the three lines of the search before are
    // gone and a.dat's line remains.
    EXPECT_EQ(Lines(kResult).size(), 1u);
}

// A path over 259 characters is not searched under a cut name: it goes to the error file.
TEST_F(SearchLibraryTest, PathTooLongForAResultLineGoesToTheErrorFile)
{
    // The folder has 28 + 1 + 212 = 241 characters. With a separator and the 34-character name the
    // long path has 276, over the 259 limit, while short.dat comes to 251 and is searched.
    std::wstring folder = kData + L"\\" + std::wstring(240 - kData.size(), L'f');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    std::wstring name = std::wstring(30, L'n') + L".dat";
    std::wstring longPath = folder + L"\\" + name;
    ASSERT_TRUE(WriteFileBytes(L"\\\\?\\" + longPath, "needle"));
    WriteText(folder + L"\\short.dat", L"needle");
    SearchOptions options = DiaryOptions();
    options.folder = folder.c_str();
    EXPECT_EQ(Search(L"needle", options), SearchFound);
    std::vector<std::wstring> lines = Lines(kResult);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 10), L"short.dat,");
    // The error line holds the first 259 characters of the path, so the name in it is cut.
    EXPECT_EQ(Lines(kErrors), std::vector<std::wstring>{longPath.substr(0, 259)});
    // Deleted here with the prefix, as the plain path is too long for the usual calls.
    DeleteFileW((L"\\\\?\\" + longPath).c_str());
}

// With the diary's options the library finds exactly the text searched for: kanji of the upper
// lead range, the whole of a long text, a variant typed elsewhere as the code page's own
// character, and no stand-in for a character the code page lacks.
TEST_F(SearchLibraryTest, FindsExactlyWhatIsThere)
{
    // 130 kanji take 260 bytes in the code page. Were the pattern cut at 254 bytes, it would be
    // found in the file that holds the first 127 kanji, which must give no match.
    const std::wstring kanji130 = [] {
        std::wstring text;
        const std::wstring kanji = L"日誌会議予定確認";
        for (int index = 0; index < 130; ++index)
            text += kanji[index % kanji.size()];
        return text;
    }();
    // Each case gives raw file bytes and a typed text. The wave dash literal is split before "12"
    // because a hex escape takes in every hex digit that follows. The UTF-16 character is given as
    // its two bytes, low byte first, with an explicit length.
    struct Case {
        const char *name;
        std::string file;
        std::wstring text;
        BYTE compareFlags;
        BYTE textModes;
        int result;
    } cases[] = {
        {"烽 in 烽火台", ToShiftJis(L"烽火台"), L"烽", 0, kTextAnsi, SearchFound},
        {"烽b is not 澆", ToShiftJis(L"澆"), L"烽b", 0, kTextAnsi, SearchNotFound},
        {"130 kanji where 127 of them stand", ToShiftJis(kanji130.substr(0, 127) + L"。"),
         kanji130, 1, kTextAnsi, SearchNotFound},
        {"130 kanji where all stand", ToShiftJis(L"は" + kanji130 + L"。"), kanji130, 1, kTextAnsi,
         SearchFound},
        {"한 is not a ?", "? a question", L"한", 0, kTextAnsi, SearchNotFound},
        {"café is not cafe", "cafe au lait", L"café", 0, kTextAnsi, SearchNotFound},
        {"a typed wave dash finds the stored one", "10\x81\x60" "12", L"10\u301C12", 0, kTextAnsi,
         SearchFound},
        {"한 in a UTF-16 file", WideBytes("x") + std::string("\x5C\xD5", 2), L"한", 0,
         kTextAnsi | kTextUtf16, SearchFound},
    };
    for (const Case &c : cases) {
        // Each case overwrites the same file, so a search sees the bytes of its own case and
        // nothing from the one before.
        ASSERT_TRUE(WriteFileBytes(kData + L"\\20020403.dat", c.file)) << c.name;
        SearchOptions options = DiaryOptions(c.compareFlags);
        options.textModes = c.textModes;
        EXPECT_EQ(Search(c.text, options), c.result) << c.name;
        EXPECT_EQ(Lines(kResult).size(), c.result == SearchFound ? 1u : 0u) << c.name;
    }
}

// A line that would pass 254 bytes keeps its size, time and offset whole.
TEST_F(SearchLibraryTest, ALongFolderIsShortenedInItsResultLine)
{
    // The folder has 29 single-byte characters and 110 kanji, 249 bytes. With 13 for the name, 21
    // for the numbers and 2 for CR LF the line would take 285 bytes, so 31 or more must go from
    // the folder.
    std::wstring folder = kData + L"\\" + std::wstring(110, L'日');
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    std::wstring path = folder + L"\\20020403.dat";
    WriteText(path, L"..会議");
    ASSERT_TRUE(SetLastWriteTime(path, MakeLocalTime(2002, 4, 3, 21, 5)));
    SearchOptions options = DiaryOptions();
    options.folder = folder.c_str();
    EXPECT_EQ(Search(L"会議", options), SearchFound);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(kResult, &bytes));
    // The file holds a single line, so its size is the line's length with CR LF counted in.
    EXPECT_LE(bytes.size(), 254u);
    std::vector<std::wstring> lines = Lines(kResult);
    ASSERT_EQ(lines.size(), 1u);
    // Two dots and two kanji make 6 bytes, and the match starts at byte 2. These fields must end
    // the line unchanged however much of the folder is lost.
    const std::wstring numbers = L",6,2002/04/03 21:05,2";
    ASSERT_GT(lines[0].size(), numbers.size());
    EXPECT_EQ(lines[0].substr(lines[0].size() - numbers.size()), numbers);
    std::wstring fields = lines[0].substr(0, lines[0].size() - numbers.size());
    EXPECT_EQ(fields.substr(0, 13), L"20020403.dat,");
    // What is left of the folder must be an exact beginning of it. A kanji cut in half would not
    // convert back to the same character and would fail here.
    EXPECT_EQ(folder.substr(0, fields.size() - 13), fields.substr(13));
    RemoveDirectoryW(folder.c_str()); // after its file, by the fixture
}

// A subfolder whose paths grow too long to be listed is noted in the error file; its parent's
// other subfolders and its own files are still searched.
TEST_F(SearchLibraryTest, ASubfolderThatFailsDoesNotStopItsParent)
{
    // The folder's path has 257 characters and still fits the limit of 259, but adding "\*.dat" to
    // list its files makes 263.
    std::wstring longFolder = kData + L"\\" + std::wstring(257 - kData.size() - 1, L'f');
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + longFolder).c_str(), nullptr));
    ASSERT_TRUE(CreateFolderPath(kData + L"\\sub"));
    WriteText(kData + L"\\a.dat", L"needle");
    WriteText(kData + L"\\sub\\b.dat", L"needle");
    SearchOptions options = DiaryOptions();
    options.noSubfolders = 0;
    EXPECT_EQ(Search(L"needle", options), SearchFound);
    std::vector<std::wstring> names = ResultNames();
    // Sorted because this test is about which files are found; the order has its own test.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"a.dat", L"b.dat"}));
    EXPECT_EQ(Lines(kErrors), std::vector<std::wstring>{longFolder + L"\\"});
    // Its path is close to the limit, so it is removed here through the prefix that lifts it.
    RemoveDirectoryW((L"\\\\?\\" + longFolder).c_str());
}

// System calls of the library made to fail, one at a time.
DWORD writeFailure;
// How many of the library's next writes fail; each failure counts it down, and at 0 writes go
// through again.
int writesToFail;
// The error code the replaced listing call reports; a test sets it before each search.
DWORD findFailure;

// Stands in for WriteFile in the library's import alone. The call at its end goes through the test
// program's own import, so it reaches the system and not this function again.
BOOL WINAPI FailingWriteFile(HANDLE file, LPCVOID bytes, DWORD size, LPDWORD written,
                             LPOVERLAPPED overlapped)
{
    if (writesToFail > 0) {
        --writesToFail;
        SetLastError(writeFailure);
        return FALSE;
    }
    return WriteFile(file, bytes, size, written, overlapped);
}

// Fails the listing of *.dat files and passes other patterns on, so other listings still work. The
// length test keeps pattern + length - 5 from pointing before the start of a short pattern.
HANDLE WINAPI FailingFindFirstFile(LPCWSTR pattern, LPWIN32_FIND_DATAW entry)
{
    size_t length = wcslen(pattern);
    if (length >= 5 && wcscmp(pattern + length - 5, L"*.dat") == 0) {
        SetLastError(findFailure);
        return INVALID_HANDLE_VALUE;
    }
    return FindFirstFileW(pattern, entry);
}

TEST_F(SearchLibraryTest, AStartFolderListingWithNoMoreFilesGivesSeven)
{
    WriteText(kData + L"\\20020403.dat", L"needle");
    // The replacement lasts as long as this object, so the other tests get the real call back when
    // the test ends.
    ImportPatch patch(library, "KERNEL32.dll", "FindFirstFileW",
                      reinterpret_cast<void *>(FailingFindFirstFile));
    ASSERT_TRUE(patch.Patched());
    struct Case {
        DWORD error;
        int result;
    } cases[] = {
        {ERROR_NO_MORE_FILES, SearchNoEntries},
        {ERROR_FILE_NOT_FOUND, SearchNotFound},
        {ERROR_ACCESS_DENIED, SearchListFailed},
    };
    for (const Case &c : cases) {
        findFailure = c.error;
        EXPECT_EQ(Search(L"needle", DiaryOptions()), c.result) << c.error;
    }
}

// A result line that cannot be written ends the scan: 5 for a full disk, else 4 with the file
// noted in the error file; an error line that cannot be written ends it the same way.
TEST_F(SearchLibraryTest, FailedWritesEndTheScanWithFourOrFive)
{
    ImportPatch patch(library, "KERNEL32.dll", "WriteFile",
                      reinterpret_cast<void *>(FailingWriteFile));
    ASSERT_TRUE(patch.Patched());
    const std::wstring found = kData + L"\\20020403.dat";
    const std::wstring held = kData + L"\\20020404.dat";
    struct Case {
        const char *name;
        bool heldFile; // the only file cannot be opened: its error line is the first write
        DWORD error;
        int result;
        // One write fails and later ones succeed. After a failed result line the file's path can
        // therefore still be written to the error file; when the error line is itself the failing
        // write, nothing is left in it.
        std::vector<std::wstring> errorLines;
    } cases[] = {
        {"result line, other failure", false, ERROR_ACCESS_DENIED, SearchWriteFailed, {found}},
        {"result line, disk full", false, ERROR_DISK_FULL, SearchDiskFull, {}},
        {"error line, other failure", true, ERROR_ACCESS_DENIED, SearchWriteFailed, {}},
        {"error line, disk full", true, ERROR_HANDLE_DISK_FULL, SearchDiskFull, {}},
    };
    for (const Case &c : cases) {
        // Both names are removed so that each case has exactly one file, either readable or held.
        DeleteFileW(found.c_str());
        DeleteFileW(held.c_str());
        WriteText(c.heldFile ? held : found, L"needle");
        // Destroyed at the end of each round, which releases the file so that the next round can
        // delete it.
        std::optional<FileHeldElsewhere> holder;
        if (c.heldFile)
            holder.emplace(held);
        // Set after the test file is written and just before the search, so the count applies to
        // the library's first write.
        writeFailure = c.error;
        writesToFail = 1;
        EXPECT_EQ(Search(L"needle", DiaryOptions()), c.result) << c.name;
        // Shows that the failing write was really reached; otherwise a code from some other cause
        // could pass.
        EXPECT_EQ(writesToFail, 0) << c.name;
        EXPECT_TRUE(Lines(kResult).empty()) << c.name;
        EXPECT_EQ(Lines(kErrors), c.errorLines) << c.name;
    }
}

// A large file, read in large pieces, with the text so often that copies lie across every
// piece's end and its lines fill the result buffer many times over: exactly the reference's
// matches in both case modes.
TEST_F(SearchLibraryTest, ALargeFileGivesExactlyTheReferencesMatches)
{
    // The fixed seed gives the same file on every run, so a failure can be repeated.
    std::mt19937 random(20020403);
    std::string file = Join(RandomCharacters(random, 150000));
    std::string text = ToShiftJis(L"Ｋaigi会議");
    // The text has 10 bytes. A step below 10 overwrites the end of the previous copy, and a step
    // may also land inside a two-byte character, so the number of real matches is left to the
    // reference. The margin of 100 keeps the copies inside the file.
    for (size_t at = 0; at + 100 < file.size(); at += std::uniform_int_distribution<size_t>(1, 50)(random))
        file.replace(at, text.size(), text);
    ASSERT_TRUE(WriteFileBytes(kData + L"\\20020403.dat", file));
    for (BYTE compareFlags : {BYTE(0), BYTE(1)}) {
        ReferenceQuery query = {text, FromShiftJis(text), compareFlags, kTextAnsi, 1};
        std::vector<uint64_t> expected = ReferenceAnsiMatches(file, query);
        // Name and comma (13), folder (28), time (16) and three more commas already make 60 bytes
        // a line. More than 4 * 65536 bytes, so at least 4370 matches, therefore fill the 64 KB
        // result buffer over four times.
        ASSERT_GT(expected.size() * 60, 4 * 65536u) << "lines for several buffers";
        EXPECT_EQ(Search(query.wide, DiaryOptions(compareFlags)), SearchFound);
        std::vector<uint64_t> found;
        for (const std::wstring &line : Lines(kResult))
            found.push_back(std::stoull(line.substr(line.rfind(L',') + 1)));
        // Compared without sorting, so the order of the lines is tested together with the offsets.
        EXPECT_EQ(found, expected) << "compareFlags " << int(compareFlags);
    }
}

// Presses the stop button of the progress window once it shows a file being searched.
class StopPresser {
public:
    StopPresser() : thread([this] { Run(); }) {}
    // Waits for Run to end, which takes at least 20 seconds if no progress window ever appears.
    ~StopPresser() { thread.join(); }
    bool Pressed() const { return pressed; }
    std::wstring Caption() const { return caption; }
    std::wstring Texts() const { return texts; }
    std::wstring ShownPath() const { return shownPath; }

private:
    void Run()
    {
        // Looks about once a millisecond. The window counts as ready when its path box (1001) has
        // text, which means that the scan has reached a file.
        for (int attempt = 0; attempt < 20000 && !pressed; ++attempt) {
            HWND window = FindWindowW(nullptr, L"文字列検索中");
            if (window && !WindowText(GetDlgItem(window, 1001)).empty()) {
                // The texts are read before the button is pressed, because the search destroys the
                // window once it stops.
                shownPath = WindowText(GetDlgItem(window, 1001));
                caption = WindowText(window);
                texts = WindowText(GetDlgItem(window, 1000)) + L"|" + WindowText(GetDlgItem(window, IDOK));
                PressDialogButton(window, IDOK);
                pressed = true;
            }
            Sleep(1);
        }
    }
    bool pressed = false;
    std::wstring caption;
    std::wstring texts;
    std::wstring shownPath;
    // Declared last: members are initialised in this order, and Run starts at once and uses the
    // ones above.
    std::thread thread;
};

// Names run from 100000.dat upwards, all with six digits, and each file holds the text once, so a
// full search for it gives one line per file.
void WriteManyFiles(const std::wstring &text, int count)
{
    for (int index = 0; index < count; ++index)
        WriteText(kData + L"\\" + std::to_wstring(100000 + index) + L".dat",
                  L"日誌の本文 " + text + L" です。");
}

TEST_F(SearchLibraryTest, StopButtonEndsTheScanAndKeepsTheMatchesFound)
{
    const int kFiles = 2000;
    WriteManyFiles(L"会議", kFiles);
    int result;
    {
        // With the clock object in place the search counts as one that lasts, so the progress
        // window opens. It is declared before the presser and so outlives it.
        SearchClockAhead clock(library);
        ASSERT_TRUE(clock.Patched());
        StopPresser presser;
        result = Search(L"会議", DiaryOptions());
        ASSERT_TRUE(presser.Pressed());
        EXPECT_EQ(presser.Caption(), L"文字列検索中");
        EXPECT_EQ(presser.Texts(), L"検索ファイル名|中断");
        EXPECT_EQ(presser.ShownPath().substr(0, kData.size() + 1), kData + L"\\");
        EXPECT_EQ(presser.ShownPath().substr(presser.ShownPath().size() - 4), L".dat");
    }
    // A stopped search reports by its match count: the matches made before the stop give
    // SearchFound, not a code of their own.
    EXPECT_EQ(result, SearchFound);
    size_t lines = Lines(kResult).size();
    EXPECT_GE(lines, 1u);
    // Fewer lines than files shows that the button really ended the scan early.
    EXPECT_LT(lines, static_cast<size_t>(kFiles));
}

TEST_F(SearchLibraryTest, StopButtonBeforeAnyMatchGivesNotFound)
{
    // None of these files holds the text searched for, so the match count is still 0 when the
    // button is pressed.
    WriteManyFiles(L"打ち合わせ", 2000);
    SearchClockAhead clock(library);
    ASSERT_TRUE(clock.Patched());
    StopPresser presser;
    EXPECT_EQ(Search(L"会議", DiaryOptions()), SearchNotFound);
    EXPECT_TRUE(presser.Pressed());
    EXPECT_TRUE(Lines(kResult).empty());
}

// Progress windows created on this thread while the hook is in place.
int progressWindowsMade;

// Called by the system before each window of this thread is created. The name may be null or a
// resource number in place of a pointer, and comparing either as a string would read a bad
// address. Passing the call on lets the creation proceed.
LRESULT CALLBACK CountProgressWindows(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW *made = reinterpret_cast<CBT_CREATEWNDW *>(lParam)->lpcs;
        if (made->lpszName && !IS_INTRESOURCE(made->lpszName) &&
            wcscmp(made->lpszName, L"文字列検索中") == 0)
            ++progressWindowsMade;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// A search that ends before a person could read its progress window shows none; one that lasts
// the window's delay shows it, with the stop button working from then on (the tests above).
TEST_F(SearchLibraryTest, OnlyASearchThatLastsShowsItsProgressWindow)
{
    WriteManyFiles(L"会議", 20);
    // Hooks this thread alone, which is enough because SearchString creates its window on the
    // thread that calls it.
    HHOOK hook = SetWindowsHookExW(WH_CBT, CountProgressWindows, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    for (bool lasting : {false, true}) {
        std::optional<SearchClockAhead> clock;
        if (lasting)
            clock.emplace(library);
        progressWindowsMade = 0;
        EXPECT_EQ(Search(L"会議", DiaryOptions()), SearchFound) << lasting;
        // Exactly one, as the window is tried once per search. Without the clock object the 20
        // files must be searched within the 250 ms delay.
        EXPECT_EQ(progressWindowsMade, lasting ? 1 : 0) << lasting;
        EXPECT_EQ(Lines(kResult).size(), 20u) << lasting;
    }
    UnhookWindowsHookEx(hook);
}

// What a window was asked to paint: how often, and the bounding box of all of it.
struct PaintRecord {
    // Atomic because the searching thread counts paints while ProgressMover's thread waits on the
    // number.
    std::atomic<int> paints{0};
    RECT painted{};
};

// BeginPaint clears the area that needs painting; without it WM_PAINT would keep coming. UnionRect
// ignores an empty rectangle, so the first paint sets the box and later ones extend it.
LRESULT CALLBACK RecordPaints(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        auto *record = reinterpret_cast<PaintRecord *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        PAINTSTRUCT paint;
        BeginPaint(window, &paint);
        UnionRect(&record->painted, &record->painted, &paint.rcPaint);
        ++record->paints;
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A window of the caller's thread, drawn and then left alone as the diary leaves its week
// while it searches.
class CallerWindow {
public:
    CallerWindow()
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = RecordPaints;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kClass;
        RegisterClassW(&windowClass);
        // A popup without a frame, so its client area is the whole 500 by 350 at the screen's
        // corner.
        window = CreateWindowExW(0, kClass, L"caller", WS_POPUP, 0, 0, 500, 350, nullptr,
                                 nullptr, windowClass.hInstance, nullptr);
        // Must come before the window is shown, as RecordPaints uses this pointer at the first
        // WM_PAINT.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&record));
        ShowWindow(window, SW_SHOW);
        UpdateWindow(window);
        // Forgets the first drawing, so that what is recorded from here on was caused by the
        // search.
        record.paints = 0;
        record.painted = {};
    }
    ~CallerWindow()
    {
        DestroyWindow(window);
        UnregisterClassW(kClass, GetModuleHandleW(nullptr));
    }
    HWND window;
    PaintRecord record;

private:
    static constexpr const wchar_t *kClass = L"SearchCallerWindow";
};

// Once the scan is under way, moves the progress window off the caller's window, waits for the
// caller's window to be painted, and presses the stop button.
class ProgressMover {
public:
    explicit ProgressMover(const PaintRecord &record) : record(record), thread([this] { Run(); }) {}
    ~ProgressMover() { thread.join(); }
    RECT left{};           // where the progress window was, on the screen
    // Stays -1 when no progress window was found, which fails the test's check for at least one
    // paint.
    int paintsBeforeStop = -1;

private:
    void Run()
    {
        HWND window = nullptr;
        for (int attempt = 0; attempt < 20000 && !window; ++attempt, Sleep(1)) {
            HWND found = FindWindowW(nullptr, L"文字列検索中");
            if (found && !WindowText(GetDlgItem(found, 1001)).empty())
                window = found;
        }
        if (!window)
            return;
        // Taken before the move: this is the area that the move uncovers.
        GetWindowRect(window, &left);
        // Beyond the caller's 500 by 350, so the windows no longer overlap. The move reaches the
        // progress window as WM_MOVE, and its handler repaints the uncovered area directly,
        // without the caller's thread running a message loop.
        SetWindowPos(window, nullptr, 520, 370, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Gives up after 5000 waits and presses the button anyway, so the search ends even when
        // nothing was painted.
        for (int wait = 0; wait < 5000 && record.paints == 0; ++wait)
            Sleep(1);
        // Read before the button is pressed, because closing the progress window also repaints the
        // caller's windows and would hide a missing paint during the scan.
        paintsBeforeStop = record.paints;
        PressDialogButton(window, IDOK);
    }
    const PaintRecord &record;
    std::thread thread;
};

// The caller's windows get no messages during a search: the progress window paints what its
// move uncovers of them at once, and nothing more.
TEST_F(SearchLibraryTest, WhatTheProgressWindowUncoversOfTheCallersWindowsIsPaintedAtOnce)
{
    CallerWindow caller;
    WriteManyFiles(L"会議", 2000);
    RECT left;
    {
        SearchClockAhead clock(library);
        ASSERT_TRUE(clock.Patched());
        ProgressMover mover(caller.record);
        Search(L"会議", DiaryOptions());
        ASSERT_GE(mover.paintsBeforeStop, 1) << "not painted during the search";
        left = mover.left;
    }
    // Turns screen coordinates into the caller's client coordinates, in which the paints were
    // recorded; the rectangle is passed as its two corner points.
    MapWindowPoints(nullptr, caller.window, reinterpret_cast<POINT *>(&left), 2);
    RECT outside;
    // Needed beside the next check, which an empty rectangle would pass.
    EXPECT_FALSE(IsRectEmpty(&caller.record.painted));
    // SubtractRect returns FALSE when nothing remains. Paint in {0,0,100,50} with {0,0,120,80}
    // uncovered leaves nothing; paint in {0,0,150,50} would leave {120,0,150,50} and fail.
    EXPECT_FALSE(SubtractRect(&outside, &caller.record.painted, &left))
        << "painted beyond what was uncovered: " << caller.record.painted.left << ","
        << caller.record.painted.top << "-" << caller.record.painted.right << ","
        << caller.record.painted.bottom;
}

// Another program's window beside the progress window, whose program takes no messages for
// the while: a search leaves nothing of it to be redrawn.
TEST_F(SearchLibraryTest, OtherProgramsWindowsAreNeverInvalidated)
{
    PROCESS_INFORMATION other{};
    ASSERT_TRUE(StartDeviceProgram(L"C:\\windows\\notepad.exe", L"", &other));
    HWND window = WaitForProcessWindow(other.dwProcessId, nullptr, nullptr, 20000);
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 300, 250, 200, 150, SWP_NOZORDER | SWP_NOACTIVATE);
    // The window must have finished drawing first, or its own pending paint would be taken for one
    // caused by the search.
    for (int wait = 0; wait < 5000 && GetUpdateRect(window, nullptr, FALSE); ++wait)
        Sleep(1);
    ASSERT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "the other program has drawn it";
    // While its thread is stopped the program cannot repaint, so any area the search marked for
    // redrawing would still be pending at the check below.
    SuspendThread(other.hThread);

    WriteText(kData + L"\\20020401.dat", L"会議");
    EXPECT_EQ(Search(L"会議", DiaryOptions()), SearchFound);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));

    ResumeThread(other.hThread);
    TerminateProcess(other.hProcess, 0);
    WaitForSingleObject(other.hProcess, 10000);
    CloseHandle(other.hThread);
    CloseHandle(other.hProcess);
}

// The whole library against the reference matcher, over generated files of both encodings.
TEST_F(SearchLibraryTest, AgreesWithTheReferenceOnGeneratedFiles)
{
    std::mt19937 random(19930101);
    std::map<std::wstring, std::string> files;
    std::vector<std::string> text = RandomCharacters(random, 8000);
    std::string joined = Join(text);
    std::vector<std::string> patterns;
    // Three patterns, built with lengths 1, 3 and 5.
    for (int index = 0; index < 3; ++index)
        patterns.push_back(Join(VariedPattern(random, text, 1 + index * 2)));
    for (int index = 0; index < 30; ++index) {
        size_t start = std::uniform_int_distribution<size_t>(0, 4000)(random);
        std::string file = joined.substr(start, RandomFileLength(random));
        // Every third file is UTF-16. The odd ones among them (3, 9, 15, 21, 27) get one extra
        // byte in front, so their characters start at odd offsets.
        if (index % 3 == 0)
            file = (index % 2 ? "x" : "") + WideBytes(file);
        std::wstring name = std::to_wstring(index) + L".txt";
        files[name] = file;
        ASSERT_TRUE(WriteFileBytes(kData + L"\\" + name, file));
    }
    for (const std::string &pattern : patterns)
        for (uint8_t compareFlags = 0; compareFlags < 4; ++compareFlags)
            for (uint8_t textModes = 1; textModes <= 3; ++textModes)
                for (uint8_t startRule : {1, 2}) {
                    // Mirrors the options below field by field. Three patterns, four compare
                    // flags, three text modes and two start rules make 72 searches, each checked
                    // on all 30 files.
                    ReferenceQuery query = {pattern, FromShiftJis(pattern), compareFlags,
                                            textModes, startRule};
                    SearchOptions options = {L"*.txt", kData.c_str(), compareFlags, 1, textModes,
                                             startRule};
                    Search(FromShiftJis(pattern), options);
                    std::map<std::wstring, std::vector<uint64_t>> found;
                    for (const std::wstring &line : Lines(kResult))
                        found[line.substr(0, line.find(L','))].push_back(
                            std::stoull(line.substr(line.rfind(L',') + 1)));
                    for (const auto &[name, file] : files) {
                        std::vector<uint64_t> expected = ReferenceAnsiMatches(file, query);
                        std::vector<uint64_t> wide = ReferenceWideMatches(file, query);
                        expected.insert(expected.end(), wide.begin(), wide.end());
                        // A file without a line gets an empty list here, so false matches and
                        // missed ones both show up.
                        std::vector<uint64_t> offsets = found[name];
                        // With both modes on, the library mixes the two kinds of match as it goes
                        // through the file, while the reference lists one kind after the other, so
                        // both sides are sorted. With a single mode the order is compared as well.
                        if (textModes == 3) {
                            std::sort(expected.begin(), expected.end());
                            std::sort(offsets.begin(), offsets.end());
                        }
                        ASSERT_EQ(offsets, expected)
                            << "file " << name.c_str() << " flags " << int(compareFlags)
                            << " modes " << int(textModes) << " start " << int(startRule);
                    }
                }
}

} // namespace
