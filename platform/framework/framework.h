#pragma once
// The application framework of the dialog programs: include this one header.
#include "framework_app.h"
#include "framework_array.h"
#include "framework_caption_ok.h"
#include "framework_controls.h"
#include "framework_ddx.h"
#include "framework_dialog.h"
#include "framework_file.h"
#include "framework_file_dialog.h"
#include "framework_string.h"
#include "framework_time.h"
#include "framework_window.h"
