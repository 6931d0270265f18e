#include "platform/win32/systemlibrary_p.h"

#include <objbase.h>

#include <string>

namespace quendral::platform::win32 {
namespace {

enum class ComState { NotStarted, Started, Failed };

/// The program's windows, and with them COM, live on one thread.
thread_local ComState comState = ComState::NotStarted;

} // namespace

FARPROC systemProcedure(const wchar_t *library, const char *name)
{
    // From the system folder only, never from the program's folder or the current one.
    std::wstring path(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(path.data(), static_cast<UINT>(path.size()));
    if (length == 0 || length >= path.size()) {
        return nullptr;
    }
    path.resize(length);
    path += L'\\';
    path += library;
    HMODULE module = LoadLibraryW(path.c_str());
    return module ? GetProcAddress(module, name) : nullptr;
}

bool startCom()
{
    if (comState == ComState::NotStarted) {
        const auto initialise = systemFunction<HRESULT WINAPI(LPVOID, DWORD)>(L"ole32.dll", "CoInitializeEx");
        const bool started = initialise && SUCCEEDED(initialise(nullptr, COINIT_APARTMENTTHREADED));
        comState = started ? ComState::Started : ComState::Failed;
    }
    return comState == ComState::Started;
}

void endCom()
{
    if (comState != ComState::Started) {
        return;
    }
    comState = ComState::NotStarted;
    if (const auto uninitialise = systemFunction<void WINAPI()>(L"ole32.dll", "CoUninitialize")) {
        uninitialise();
    }
}

} // namespace quendral::platform::win32
