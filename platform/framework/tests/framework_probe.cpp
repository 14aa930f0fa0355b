// A minimal program on the framework, started by the tests: it writes the command line it
// read to the file named by kProbeOutput and ends; with "loop" it runs the message loop
// until a quit with code 3.
#include <windows.h>
#include "framework.h"
#include "framework_probe.h"
#include "file_replace.h"

class ProbeApp : public CApplication {
public:
    ProbeApp() : CApplication(L"Probe") {}
    BOOL InitInstance() override
    {
        if (CString(m_lpCmdLine) == L"loop") {
            PostQuitMessage(3);
            return TRUE;
        }
        CString line(m_lpCmdLine);
        ReplaceWholeFile(kProbeOutput, static_cast<const wchar_t *>(line),
                         line.GetLength() * sizeof(wchar_t));
        return FALSE;
    }
};

ProbeApp probeApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t *, int)
{
    return FrameworkWinMain(instance);
}
