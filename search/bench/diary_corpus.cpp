/*
 * Builds the search corpus from random picks among fixed phrases, converted once to Shift-JIS and
 * joined into day entries. Both writers draw on DayText, one saving an entry per calendar day, the
 * other stringing entries together up to a fixed size. Their generators start from constant seeds,
 * so a change in the order or number of draws changes all text after it.
 */
#include "diary_corpus.h"

#include <windows.h>

#include <cstdio>
#include <random>
#include <vector>

const wchar_t kCorpusSearchText[] = L"棚卸し";

namespace {

// Pieces of everyday entries; none holds the search text.
const wchar_t *const kPhrases[] = {
    L"09:00 朝礼", L"10:30 打ち合わせ（第２会議室）", L"12:00 昼食は駅前の定食屋",
    L"13:30 会議 資料を忘れずに", L"15:00 来客 山田様", L"17:45 退社", L"19:00 歯医者",
    L"買い物：牛乳、卵、パン、トマト", L"今日は朝から雨。傘を持って出た。",
    L"子供の誕生日プレゼントを買う。", L"ＰＣのバックアップを取った。", L"電話 090-1234-5678 鈴木さん",
    L"週末は家族で温泉へ行く予定。", L"読書：「吾輩は猫である」を半分まで。", L"ジョギング ５ｋｍ 32分",
    L"体重 68.5kg", L"メモ：来月の旅行の切符を予約すること", L"夕方から頭痛。早めに寝る。",
    L"Project review with the Osaka office", L"レポート提出 〆切 金曜日", L"☆ 友人と食事 ☆",
    L"ガソリン ¥4,500", L"庭の草取りをした。", L"新しい手帳を買った。",
};

std::string ShiftJis(const std::wstring &text)
{
    // With -1 the size includes the closing null: 0 means failure and 1 an empty text, and both
    // give an empty string. Otherwise the second call's null lands on the string's own terminator.
    int size = WideCharToMultiByte(932, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size - 1 : 0, '\0');
    if (size > 1)
        WideCharToMultiByte(932, 0, text.c_str(), -1, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

const std::vector<std::string> &Phrases()
{
    static const std::vector<std::string> phrases = [] {
        std::vector<std::string> list;
        for (const wchar_t *phrase : kPhrases)
            list.push_back(ShiftJis(phrase));
        return list;
    }();
    return phrases;
}

const std::string &SearchTextLine()
{
    static const std::string line = ShiftJis(std::wstring(L"14:00 倉庫の") + kCorpusSearchText) + "\r\n";
    return line;
}

// One day's text: 2 to 14 lines, one time in searchTextOneIn (never when 0) with the search text.
std::string DayText(std::mt19937 &random, int searchTextOneIn)
{
    const std::vector<std::string> &phrases = Phrases();
    std::uniform_int_distribution<size_t> pick(0, phrases.size() - 1);
    int lines = std::uniform_int_distribution<int>(2, 14)(random);
    std::string text;
    for (int line = 0; line < lines; ++line)
        text += phrases[pick(random)] + "\r\n";
    // With 0 no number is drawn at all, so the setting also changes which phrases the following
    // days get.
    if (searchTextOneIn > 0 && std::uniform_int_distribution<int>(1, searchTextOneIn)(random) == 1)
        text += SearchTextLine();
    return text;
}

bool WriteBytes(const std::wstring &path, const std::string &bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
              written == bytes.size();
    // The close comes first in the condition so that the handle is released even after a failed
    // write.
    return CloseHandle(file) && ok;
}

} // namespace

int WriteDiaryYears(const std::wstring &folder, int searchTextDays)
{
    // Ten years of 365 days and the leap days of 2016, 2020 and 2024.
    constexpr int kDays = 3653; // 2015 to 2024
    std::mt19937 random(20150101);
    SYSTEMTIME day{2015, 1, 0, 1, 12, 0, 0, 0};
    FILETIME time;
    if (!SystemTimeToFileTime(&day, &time))
        return 0;
    int written = 0;
    for (; day.wYear < 2025; ++written) {
        wchar_t name[16];
        swprintf(name, 16, L"\\%4d%02d%02d.dat", day.wYear, day.wMonth, day.wDay);
        std::string text = DayText(random, searchTextDays > 0 ? 0 : 50);
        // Spreads the days evenly. With 500 wanted, day 0 gives 0 and is chosen, day 1 gives 500
        // and is not, day 8 gives 4000 % 3653 = 347 and is chosen. The count is exact for up to
        // kDays days.
        if (searchTextDays > 0 && written * searchTextDays % kDays < searchTextDays)
            text += SearchTextLine();
        if (!WriteBytes(folder + name, text))
            return 0;
        ULARGE_INTEGER next{{time.dwLowDateTime, time.dwHighDateTime}};
        // File times count units of 100 ns, so this is one day; going through them leaves month
        // ends and leap years to the system.
        next.QuadPart += 24ull * 3600 * 10000000;
        time = {next.LowPart, next.HighPart};
        if (!FileTimeToSystemTime(&time, &day))
            return 0;
    }
    return written;
}

bool WriteLargeFile(const std::wstring &path)
{
    std::mt19937 random(19930101);
    std::string text;
    // The spare room takes the last entry's overshoot, so the text is not moved while it grows.
    text.reserve(kLargeFileBytes + 4096);
    while (text.size() < kLargeFileBytes)
        text += DayText(random, 20000);
    // The cut gives the exact size and may fall inside a line or a two-byte character.
    text.resize(kLargeFileBytes);
    return WriteBytes(path, text);
}
