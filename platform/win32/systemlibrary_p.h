#pragma once

#include <windows.h>

namespace quendral::platform::win32 {

/// The address of a function of a DLL in the system folder, which is loaded at the
/// first look-up and then stays; nullptr when the DLL or the function is missing.
/// For the DLLs that the program needs only now and then (those of the screen
/// readers and of the shell): a DLL that the program imports is loaded, with the
/// DLLs that it needs in turn, before the program starts, and under Wine each costs
/// the start-up milliseconds.
FARPROC systemProcedure(const wchar_t *library, const char *name);

/// systemProcedure with the function's own type: systemFunction<decltype(F)>.
template <typename Function>
Function *systemFunction(const wchar_t *library, const char *name)
{
    return reinterpret_cast<Function *>(reinterpret_cast<void *>(systemProcedure(library, name)));
}

/// COM on this thread, in a single-threaded apartment: started at the first call
/// (the screen readers' objects and the shell need it) and not again; false when
/// it could not be started. Every thread that calls it must call endCom.
bool startCom();

/// Ends what startCom started on this thread; nothing when it started nothing.
void endCom();

} // namespace quendral::platform::win32
