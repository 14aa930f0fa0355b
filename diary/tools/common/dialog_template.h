#pragma once
#include <windows.h>

// A dialog template of the program's resources, or null when it cannot be loaded.
const DLGTEMPLATE *LoadDialogTemplate(HINSTANCE instance, int id);
