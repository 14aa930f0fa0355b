#pragma once
// The caption OK button of the handheld (extended style WS_EX_CAPTIONOKBTN: an OK button in the
// caption that sends IDOK). A dialog whose template has the style gets the button when it
// opens. Resource scripts include this header for the style's value.
#ifdef RC_INVOKED
#ifndef WS_EX_CAPTIONOKBTN
#define WS_EX_CAPTIONOKBTN 0x80000000L
#endif
#else
#include "caption_ok.h"
#endif
