#include "tools.h"

// Tools still to come: each entry is replaced by its own file as the tool arrives.
void SearchCommand() {}
