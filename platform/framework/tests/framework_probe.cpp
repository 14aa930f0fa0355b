// A minimal program on the framework, started by the tests: it writes the command line it
// read to the file named by kProbeOutput and ends; with "loop" it runs the message loop
// until a quit with code 3.
#include <windows.h>
#include "framework.h"
#include "framework_probe.h"

class ProbeApp : public CApplication {
public:
    ProbeApp() : CApplication(L"Probe") {}
    BOOL InitInstance() override
    {
        if (CString(m_lpCmdLine) == L"loop") {
            PostQuitMessage(3);
            return TRUE;
        }
        HANDLE output = CreateFileW(kProbeOutput, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output != INVALID_HANDLE_VALUE) {
            CString line(m_lpCmdLine);
            DWORD written;
            WriteFile(output, static_cast<const wchar_t *>(line),
                      static_cast<DWORD>(line.GetLength() * sizeof(wchar_t)), &written, nullptr);
            CloseHandle(output);
        }
        return FALSE;
    }
};

ProbeApp probeApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, wchar_t *, int)
{
    return FrameworkWinMain(instance);
}
