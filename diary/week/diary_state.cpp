/*
 * Defines the shared application state, zeroed before any code uses it.
 */
#include "diary_state.h"

DiaryState diary;
