#include "process_claim.h"

ProcessClaim::ProcessClaim(const std::wstring &name)
    : claim(CreateMutexW(nullptr, FALSE, name.c_str()))
{
    // Without the named object nothing can tell the runs apart; the run goes on as it always did.
    claimed = !claim || GetLastError() != ERROR_ALREADY_EXISTS;
}

ProcessClaim::~ProcessClaim()
{
    if (claim)
        CloseHandle(claim);
}
