/*
 * Implements the platform with the Win32 API, most methods passing straight to a single call. The
 * timed message runs a modal dialog that a thread timer ends by posting a quit message.
 * bringToFront searches the top-level windows for one owned by the started process's main thread.
 * startProcess stores the process and thread handles in ProcessInfo, and closeProcess releases
 * them.
 */
#include "platform_win32.h"

#include <windows.h>

#include <cstring>
#include <vector>

namespace tsy {

namespace {

constexpr int timedMessageDialog = 102;

// This runs from the message loop of the thread that set the timer, which during DialogBoxParamA
// is the dialog's own loop.
void CALLBACK quitWhenDue(HWND, UINT, UINT_PTR, DWORD)
{
    PostQuitMessage(0);
}

INT_PTR CALLBACK timedMessageProc(HWND dialog, UINT message, WPARAM, LPARAM parameter)
{
    // The text pointer arrives as the init parameter passed to DialogBoxParamA. Returning TRUE
    // lets the system set the default focus.
    if (message == WM_INITDIALOG) {
        // The text control is the dialog's only child.
        if (HWND text = GetWindow(dialog, GW_CHILD))
            SetWindowTextA(text, reinterpret_cast<const char*>(parameter));
        return TRUE;
    }
    return FALSE;
}

// Passed to the callback through the LPARAM of EnumWindows.
struct FrontSearch {
    DWORD threadId;
    bool found;
};

BOOL CALLBACK raiseIfOwnedByThread(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<FrontSearch*>(parameter);
    // Windows of other threads are skipped. Returning FALSE on the first match stops the
    // enumeration, so at most one window is raised.
    if (GetWindowThreadProcessId(window, nullptr) != search->threadId)
        return TRUE;
    SetForegroundWindow(window);
    search->found = true;
    return FALSE;
}

} // namespace

Module Win32Platform::loadLibrary(const char* path)
{
    return LoadLibraryA(path);
}

void Win32Platform::freeLibrary(Module module)
{
    if (module)
        FreeLibrary(static_cast<HMODULE>(module));
}

Proc Win32Platform::procByName(Module module, const char* name)
{
    return module ? reinterpret_cast<Proc>(GetProcAddress(static_cast<HMODULE>(module), name)) : nullptr;
}

Proc Win32Platform::procByOrdinal(Module module, unsigned ordinal)
{
    // MAKEINTRESOURCEA puts the ordinal into the low word of the name pointer, which
    // GetProcAddress then reads as an ordinal.
    return module ? reinterpret_cast<Proc>(GetProcAddress(static_cast<HMODULE>(module), MAKEINTRESOURCEA(ordinal)))
                  : nullptr;
}

int Win32Platform::messageBox(const char* text, const char* title, unsigned style)
{
    return MessageBoxA(nullptr, text, title, style);
}

void Win32Platform::showTimedMessage(const char* text, unsigned durationMs)
{
    // A null window gives a thread timer, whose id is returned here and is needed later by
    // KillTimer.
    const UINT_PTR timer = SetTimer(nullptr, 0, durationMs, quitWhenDue);
    // The dialog's modal loop ends when the timer's quit message arrives.
    DialogBoxParamA(GetModuleHandleA("TsyCondInst.dll"), MAKEINTRESOURCEA(timedMessageDialog), nullptr,
        timedMessageProc, reinterpret_cast<LPARAM>(text));
    KillTimer(nullptr, timer);
    // The modal loop passes the quit message on; take it away so the installer's own loop goes on.
    MSG message;
    PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

bool Win32Platform::fileExists(const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Win32Platform::fileVersion(const char* path, std::uint32_t* versionMs, std::uint32_t* versionLs)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
    // A size of zero means the file has no version record or cannot be read.
    if (size == 0)
        return false;
    try {
        std::vector<unsigned char> data(size);
        if (!GetFileVersionInfoA(path, 0, size, data.data()))
            return false;
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT fixedSize = 0;
        // The root query "\\" returns the fixed info, and its size is checked before any field is
        // read.
        if (!VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed
            || fixedSize < sizeof(VS_FIXEDFILEINFO))
            return false;
        *versionMs = fixed->dwFileVersionMS;
        *versionLs = fixed->dwFileVersionLS;
        return true;
    } catch (...) {
        return false;
    }
}

void Win32Platform::sleep(unsigned milliseconds)
{
    Sleep(milliseconds);
}

bool Win32Platform::startProcess(const char* commandLine, const char* workingFolder, ProcessInfo* started)
{
    // CreateProcessA may write into the command line, so it gets a copy of its own.
    char writable[1024];
    // At most 1023 characters fit with the terminator, and a longer line fails before any process
    // starts.
    if (std::strlen(commandLine) >= sizeof writable)
        return false;
    std::strcpy(writable, commandLine);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // SW_RESTORE takes effect only because STARTF_USESHOWWINDOW is set.
    startup.wShowWindow = SW_RESTORE;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(
            nullptr, writable, nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, workingFolder, &startup, &info))
        return false;
    started->process = reinterpret_cast<std::intptr_t>(info.hProcess);
    started->thread = reinterpret_cast<std::intptr_t>(info.hThread);
    started->processId = info.dwProcessId;
    started->threadId = info.dwThreadId;
    return true;
}

void Win32Platform::bringToFront(const ProcessInfo& process)
{
    FrontSearch search{process.threadId, false};
    EnumWindows(raiseIfOwnedByThread, reinterpret_cast<LPARAM>(&search));
}

bool Win32Platform::waitForExit(const ProcessInfo& process, unsigned timeoutMs)
{
    // Any result other than a timeout, a failed wait included, counts as exited.
    return WaitForSingleObject(reinterpret_cast<HANDLE>(process.process), timeoutMs) != WAIT_TIMEOUT;
}

void Win32Platform::closeProcess(const ProcessInfo& process)
{
    // Releases both handles that startProcess stored, so the ProcessInfo must not be used again
    // afterwards.
    CloseHandle(reinterpret_cast<HANDLE>(process.process));
    CloseHandle(reinterpret_cast<HANDLE>(process.thread));
}

} // namespace tsy
