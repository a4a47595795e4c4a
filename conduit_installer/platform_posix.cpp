/*
 * Implements the platform on POSIX systems. Libraries are loaded with dlopen, messages go to
 * standard error, file versions come from the in-memory PE reader, and processes are run with
 * posix_spawn and waitpid. Each path has its backslashes turned into slashes before it reaches the
 * system, and startProcess applies the same change to every argument it splits from the one
 * command line. Failures, thrown exceptions included, come back as false or a null handle.
 */
#include "platform_posix.h"

#include "pe_version_reader.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace tsy {

namespace {

// Larger files are not executables worth reading a version from.
constexpr std::streamsize largestExecutable = 256 * 1024 * 1024;

std::string nativePath(const char* path)
{
    // A null path becomes empty. Only separators change, so "a\b" becomes "a/b".
    std::string result(path ? path : "");
    for (char& c : result) {
        if (c == '\\')
            c = '/';
    }
    return result;
}

std::vector<std::string> splitCommandLine(const char* commandLine)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inQuotes = false;
    bool hasArgument = false;
    for (const char* p = commandLine; *p; ++p) {
        // A quote toggles grouping and is dropped, but it still marks an argument, so "" yields an
        // empty argument. Example: a "b c" d splits into a, b c and d.
        if (*p == '"') {
            inQuotes = !inQuotes;
            hasArgument = true;
        } else if ((*p == ' ' || *p == '\t') && !inQuotes) {
            if (hasArgument)
                arguments.push_back(nativePath(current.c_str()));
            current.clear();
            hasArgument = false;
        } else {
            current += *p;
            hasArgument = true;
        }
    }
    if (hasArgument)
        arguments.push_back(nativePath(current.c_str()));
    return arguments;
}

} // namespace

Module PosixPlatform::loadLibrary(const char* path)
{
    // RTLD_NOW resolves every symbol at load time, so a missing dependency fails here rather than
    // at the first call.
    return dlopen(nativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
}

void PosixPlatform::freeLibrary(Module module)
{
    if (module)
        dlclose(module);
}

Proc PosixPlatform::procByName(Module module, const char* name)
{
    return module ? reinterpret_cast<Proc>(dlsym(module, name)) : nullptr;
}

Proc PosixPlatform::procByOrdinal(Module module, unsigned ordinal)
{
    char name[32];
    // Example: ordinal 5 is looked up as the symbol "ordinal_5".
    std::snprintf(name, sizeof name, "ordinal_%u", ordinal);
    return procByName(module, name);
}

int PosixPlatform::messageBox(const char* text, const char* title, unsigned)
{
    std::fprintf(stderr, "[%s] %s\n", title, text);
    // Returns 1, the value Windows gives the OK button, without waiting for any input.
    return 1;
}

void PosixPlatform::showTimedMessage(const char* text, unsigned durationMs)
{
    std::fprintf(stderr, "%s\n", text);
    // Blocks for the whole duration after printing the text.
    sleep(durationMs);
}

bool PosixPlatform::fileExists(const char* path)
{
    struct stat info {};
    return stat(nativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool PosixPlatform::fileVersion(const char* path, std::uint32_t* versionMs, std::uint32_t* versionLs)
{
    try {
        // The file is opened at its end so that tellg gives its size. Empty files and files over
        // 256 MiB are refused before anything is read.
        std::ifstream in(nativePath(path), std::ios::binary | std::ios::ate);
        if (!in)
            return false;
        const std::streamsize size = in.tellg();
        if (size <= 0 || size > largestExecutable)
            return false;
        std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
        in.seekg(0);
        // A short read fails the whole lookup.
        if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
            return false;
        return readPeFileVersion(bytes.data(), bytes.size(), versionMs, versionLs);
    } catch (...) {
        return false;
    }
}

void PosixPlatform::sleep(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool PosixPlatform::startProcess(const char* commandLine, const char* workingFolder, ProcessInfo* started)
{
    try {
        const std::vector<std::string> arguments = splitCommandLine(commandLine);
        if (arguments.empty())
            return false;
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attributes;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
        const std::string folder = nativePath(workingFolder);
        // The child changes into the working folder before the program runs.
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        // Detached: the tool gets a session of its own, as a detached Windows process has no console.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
        pid_t pid = 0;
        // posix_spawn does not search PATH, so the first argument must name the program by its
        // path. The argv pointers refer to strings in arguments, which stays alive through this
        // call.
        const int error = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (error != 0)
            return false;
        // Only the pid is kept, and the thread fields stay 0.
        started->process = pid;
        started->processId = static_cast<std::uint32_t>(pid);
        return true;
    } catch (...) {
        return false;
    }
}

void PosixPlatform::bringToFront(const ProcessInfo&)
{
    // No windows to raise here.
}

bool PosixPlatform::waitForExit(const ProcessInfo& process, unsigned timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t result = waitpid(static_cast<pid_t>(process.process), &status, WNOHANG);
        // waitpid returns the pid once the child has ended and -1 when it cannot be waited for.
        // Both count as ended, while 0 means the child is still running.
        if (result != 0)
            return true; // ended, or no longer ours to wait for
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // The loop polls every 5 ms, and a timeout of 0 checks once and returns.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PosixPlatform::closeProcess(const ProcessInfo&)
{
    // waitpid has already released the process.
}

} // namespace tsy
