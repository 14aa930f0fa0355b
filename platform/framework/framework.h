#pragma once
// The application framework of the dialog programs: include this one header.
//
//   class CMyApp : public CApplication {
//   public:
//       CMyApp() : CApplication(L"Alarm") {}
//       BOOL InitInstance() override
//       {
//           SetRegistryKey(L"RADIRADA");
//           CMyDialog dialog;            // a CDialog on a template of the program's .rc
//           m_pMainWnd = &dialog;
//           dialog.DoModal();
//           m_pMainWnd = nullptr;
//           return FALSE;                // the process ends
//       }
//   };
//   CMyApp theApp;
//   int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t *, int)
//   {
//       return FrameworkWinMain(instance);
//   }
#include "framework_app.h"
#include "framework_caption_ok.h"
#include "framework_controls.h"
#include "framework_ddx.h"
#include "framework_dialog.h"
#include "framework_file_dialog.h"
#include "framework_string.h"
#include "framework_window.h"
