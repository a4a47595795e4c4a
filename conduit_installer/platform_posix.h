#pragma once
// POSIX stand-ins for the Windows services: shared objects keep their Windows file names
// ("CondMgr.dll"), a backslash in a path is a folder separator, message boxes go to standard
// error, and the version is read straight from the executable's PE version resource.
#include "platform.h"

namespace tsy {

class PosixPlatform : public Platform {
public:
    Module loadLibrary(const char* path) override;
    void freeLibrary(Module module) override;
    Proc procByName(Module module, const char* name) override;
    // A shared object offers ordinal n as the symbol "ordinal_n".
    Proc procByOrdinal(Module module, unsigned ordinal) override;
    int messageBox(const char* text, const char* title, unsigned style) override;
    void showTimedMessage(const char* text, unsigned durationMs) override;
    bool fileExists(const char* path) override;
    bool fileVersion(const char* path, std::uint32_t* versionMs, std::uint32_t* versionLs) override;
    void sleep(unsigned milliseconds) override;
    // The command line is split as Windows splits it: blanks separate, quotes group.
    bool startProcess(const char* commandLine, const char* workingFolder, ProcessInfo* started) override;
    void bringToFront(const ProcessInfo& process) override;
    bool waitForExit(const ProcessInfo& process, unsigned timeoutMs) override;
    void closeProcess(const ProcessInfo& process) override;
};

} // namespace tsy
