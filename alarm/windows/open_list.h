#pragma once
#include "process_claim.h"

#include <windows.h>

// One alarm list at a time across the program's processes: the run that shows the list claims
// it for as long as the list is open; a later run finds the claim and brings that list to the
// front instead of opening a second one, whose write-backs would undo each other.
class OpenListClaim : public ProcessClaim {
public:
    OpenListClaim();
};

// Asks the list of another run to come to the front; false when no such list appeared in time.
bool BringOpenListToFront();

// The message by which a later run asks the open list to come to the front.
UINT ListToFrontMessage();
// Brings the list, or the dialog it has open above it, to the front.
void ComeToFront(HWND list);
