#include "app/startup.h"
#include "platform/win32/win32platform.h"

#include <windows.h>

// The program takes no command line: everything it needs lies beside it.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    using quendral::platform::win32::Win32Platform;
    Win32Platform platform(instance, Win32Platform::moduleDirectory());
    return quendral::app::runQuendral(platform);
}
