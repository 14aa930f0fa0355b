#pragma once
#include "process_claim.h"

#include <string>

// One synchroniser at a time per PC folder, across processes: a run claims its PC folder for as
// long as it lives, and a later run on the same folder finds the claim and ends, so that two
// passes never decide and write the same files at once.
class PassClaim : public ProcessClaim {
public:
    explicit PassClaim(const std::wstring &pcFolder);
};

// What a run says when another run holds its PC folder.
inline constexpr wchar_t kPassRunningMessage[] =
    L"同期を実行中です。実行中の同期が終わってから始めて下さい。";
