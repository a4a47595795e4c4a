#pragma once
// The seam between the installer library and the operating system. Production uses the native
// implementation (Win32, or POSIX elsewhere); tests put a subclass in its place to record
// message boxes and to make waiting instant.
#include <cstdint>

namespace tsy {

using Module = void*;
using Proc = void (*)();

// Message box styles, with the values Windows gives them.
constexpr unsigned boxOk = 0x0;
constexpr unsigned boxIconWarning = 0x30;
constexpr unsigned boxTaskModal = 0x2000;
constexpr unsigned boxTopmost = 0x40000;

struct ProcessInfo {
    std::intptr_t process = 0;
    std::intptr_t thread = 0;
    std::uint32_t processId = 0;
    std::uint32_t threadId = 0;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Paths use the backslash as separator, as the library builds them.
    virtual Module loadLibrary(const char* path) = 0;
    virtual void freeLibrary(Module module) = 0;
    virtual Proc procByName(Module module, const char* name) = 0;
    virtual Proc procByOrdinal(Module module, unsigned ordinal) = 0;

    // A message box without owner window; returns the button pressed.
    virtual int messageBox(const char* text, const char* title, unsigned style) = 0;
    // Dialog 102 of this library showing text until durationMs have passed.
    virtual void showTimedMessage(const char* text, unsigned durationMs) = 0;

    virtual bool fileExists(const char* path) = 0;
    // The file version of an executable's fixed version record.
    virtual bool fileVersion(const char* path, std::uint32_t* versionMs, std::uint32_t* versionLs) = 0;

    virtual void sleep(unsigned milliseconds) = 0;

    // Starts commandLine detached, in workingFolder, its window shown restored.
    virtual bool startProcess(const char* commandLine, const char* workingFolder, ProcessInfo* started) = 0;
    virtual void bringToFront(const ProcessInfo& process) = 0;
    // True when the process has ended within timeoutMs.
    virtual bool waitForExit(const ProcessInfo& process, unsigned timeoutMs) = 0;
    virtual void closeProcess(const ProcessInfo& process) = 0;
};

// The platform in use: the native one unless a test has put another in its place.
Platform& platform();
// Puts replacement in use; nullptr returns to the native platform.
void setPlatform(Platform* replacement);

template <typename Fn>
Fn bindProc(Module module, const char* name)
{
    return reinterpret_cast<Fn>(platform().procByName(module, name));
}

} // namespace tsy
