#pragma once
#include <windows.h>
#include <string>

// A claim across processes on something only one run may do at a time, for as long as the
// object lives: the first run to make the named claim holds it, and later runs find it held.
class ProcessClaim {
public:
    explicit ProcessClaim(const std::wstring &name);
    ~ProcessClaim();
    ProcessClaim(const ProcessClaim &) = delete;
    ProcessClaim &operator=(const ProcessClaim &) = delete;

    // False when another run holds the claim.
    bool Claimed() const { return claimed; }

private:
    HANDLE claim;
    bool claimed = false;
};
