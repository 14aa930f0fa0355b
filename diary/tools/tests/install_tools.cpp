#include "tools.h"

namespace {

// The tools' tests open the main window as the program does: with every tool installed.
const bool toolsInstalled = (InstallDiaryTools(DiaryToolTable()), true);

} // namespace
