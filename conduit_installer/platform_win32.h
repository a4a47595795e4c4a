/*
 * Declares the Windows implementation of the Platform interface: loading and freeing libraries,
 * finding their procedures by name or ordinal, message boxes, file existence and version checks,
 * sleeping, and handling processes.
 */
#pragma once
#include "platform.h"

namespace tsy {

class Win32Platform : public Platform {
public:
    Module loadLibrary(const char* path) override;
    void freeLibrary(Module module) override;
    Proc procByName(Module module, const char* name) override;
    Proc procByOrdinal(Module module, unsigned ordinal) override;
    int messageBox(const char* text, const char* title, unsigned style) override;
    void showTimedMessage(const char* text, unsigned durationMs) override;
    bool fileExists(const char* path) override;
    bool fileVersion(const char* path, std::uint32_t* versionMs, std::uint32_t* versionLs) override;
    void sleep(unsigned milliseconds) override;
    // Fills `started` with the process it starts; bringToFront, waitForExit and closeProcess then
    // take that ProcessInfo.
    bool startProcess(const char* commandLine, const char* workingFolder, ProcessInfo* started) override;
    void bringToFront(const ProcessInfo& process) override;
    bool waitForExit(const ProcessInfo& process, unsigned timeoutMs) override;
    void closeProcess(const ProcessInfo& process) override;
};

} // namespace tsy
