#pragma once
#include <windows.h>
#include <string>

// One synchroniser at a time per PC folder, across processes: a run claims its PC folder for as
// long as it lives, and a later run on the same folder finds the claim and ends, so that two
// passes never decide and write the same files at once.
class PassClaim {
public:
    explicit PassClaim(const std::wstring &pcFolder);
    ~PassClaim();
    PassClaim(const PassClaim &) = delete;
    PassClaim &operator=(const PassClaim &) = delete;

    // False when another run holds the folder.
    bool Claimed() const { return claimed; }

private:
    HANDLE claim;
    bool claimed = false;
};

// What a run says when another run holds its PC folder.
inline constexpr wchar_t kPassRunningMessage[] =
    L"同期を実行中です。実行中の同期が終わってから始めて下さい。";
