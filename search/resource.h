#pragma once

// Dialog templates
#define IDD_PROGRESS 151

// Controls of the progress window; its stop button is IDOK
#define IDC_SEARCH_LABEL 1000
#define IDC_SEARCH_PATH 1001
