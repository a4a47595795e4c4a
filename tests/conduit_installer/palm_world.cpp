/*
 * Builds a throwaway Palm Desktop layout under the temporary folder, copies the built fakes into
 * it and routes the library's platform calls through a RecordingPlatform. A PalmWorld resets the
 * shared fake state on construction and installs its platform last; the destructor removes the
 * platform and then the folders. The put* and set* methods adjust the world after construction,
 * and calls reads back what the fakes recorded.
 */
#include "palm_world.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

namespace tsytest {

namespace {

fs::path fakes;
fs::path fixtures;

#if defined(_WIN32)
const char* const moduleSuffix = ".dll";
const char* const programSuffix = ".exe";
#else
const char* const moduleSuffix = ".so";
const char* const programSuffix = "";
#endif

// Combines a random token fixed for the process, a clock stamp and a counter, so worlds made in
// the same run or by concurrent runs get different folders.
fs::path uniqueFolder()
{
    static std::atomic<unsigned> counter{0};
    static const unsigned runToken = std::random_device{}();
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    return fs::temp_directory_path()
        / ("tsy-condinst-" + std::to_string(runToken) + "-" + std::to_string(stamp) + "-" + std::to_string(counter++));
}

// Overwriting lets a put* call replace a copy already in place, as putCondMgr with
// CondMgrKind::Partial does over the full fake.
void copyFake(const std::string& built, const fs::path& target)
{
    fs::copy_file(fakes / built, target, fs::copy_options::overwrite_existing);
}

} // namespace

void setResourceFolders(const fs::path& fakesFolderPath, const fs::path& fixturesFolderPath)
{
    fakes = fakesFolderPath;
    fixtures = fixturesFolderPath;
}

const fs::path& fakesFolder()
{
    return fakes;
}

const fs::path& fixturesFolder()
{
    return fixtures;
}

std::string text(const fs::path& folder)
{
    return folder.string();
}

// Shows nothing; the box is recorded and 1 is returned for every one.
int RecordingPlatform::messageBox(const char* text, const char* title, unsigned style)
{
    boxes.push_back({text, title, style});
    return 1;
}

void RecordingPlatform::showTimedMessage(const char* text, unsigned durationMs)
{
    timedMessages.push_back({text, durationMs});
}

// The wait is only recorded, which makes polling loops finish at once.
void RecordingPlatform::sleep(unsigned milliseconds)
{
    sleeps.push_back(milliseconds);
}

// The command line is recorded and the process is then really started through the native platform.
bool RecordingPlatform::startProcess(const char* commandLine, const char* workingFolder, tsy::ProcessInfo* started)
{
    commandLines.push_back(commandLine);
    return tsy::NativePlatform::startProcess(commandLine, workingFolder, started);
}

// The state is reset before any fake is copied, so every world starts with no calls, results or
// properties.
PalmWorld::PalmWorld()
    : root(uniqueFolder())
    , source(root / "support")
    , hotSync(root / "Palm")
    , install(root / "Tessaly")
    , app(root / "handheld")
{
    for (const fs::path& folder : {source, hotSync, install / "bin", app})
        fs::create_directories(folder);
    fakePalmReset();
    // Both folders get both libraries, so each test removes or replaces the copies it needs to be
    // missing or different.
    putCondMgr(source);
    putHsApi(source);
    putCondMgr(hotSync);
    putHsApi(hotSync);
    putHotSyncExecutable("hotsync-3.0.2.0.exe");
    std::ofstream(install / "bin" / "TsyConduit.dll") << "conduit";
    tsy::setPlatform(&platform);
}

PalmWorld::~PalmWorld()
{
    tsy::setPlatform(nullptr);
    std::error_code ignored; // loaded libraries may keep their files busy on Windows
    fs::remove_all(root, ignored);
}

void PalmWorld::putCondMgr(const fs::path& folder, CondMgrKind kind)
{
    copyFake(std::string(kind == CondMgrKind::Full ? "fake_condmgr" : "fake_condmgr_partial") + moduleSuffix,
        folder / "CondMgr.dll");
}

void PalmWorld::putHsApi(const fs::path& folder, HsApiKind kind)
{
    copyFake(std::string(kind == HsApiKind::Full ? "fake_hsapi" : "fake_hsapi_no_sync_status") + moduleSuffix,
        folder / "HsApi.dll");
}

void PalmWorld::putHotSyncExecutable(const char* fixture)
{
    fs::copy_file(fixtures / fixture, hotSync / "HotSync.exe", fs::copy_options::overwrite_existing);
    const std::string path = text(hotSync) + "\\HotSync.exe";
    // The fake Conduit Manager reports this path, built with a backslash separator on every host.
    std::snprintf(palm().hotSyncExecPath, sizeof palm().hotSyncExecPath, "%s", path.c_str());
}

void PalmWorld::putInstallTool()
{
    copyFake(std::string("fake_instapp") + programSuffix, hotSync / "instapp.exe");
}

// Appends an entry; because fakePalmResultOf takes the first match, a second setResult for the
// same function has no effect.
void PalmWorld::setResult(const char* function, int32_t result)
{
    FakeResult& entry = palm().results[palm().resultCount++];
    std::snprintf(entry.function, sizeof entry.function, "%s", function);
    entry.result = result;
}

// Appends an entry; the fake MSI takes the last match, so here a later setProperty for the same
// name wins.
void PalmWorld::setProperty(const char* name, const char* value, uint32_t result)
{
    FakeProperty& entry = palm().properties[palm().propertyCount++];
    std::snprintf(entry.name, sizeof entry.name, "%s", name);
    std::snprintf(entry.value, sizeof entry.value, "%s", value);
    entry.result = result;
}

std::vector<FakeCall> PalmWorld::calls(const std::string& function) const
{
    std::vector<FakeCall> result;
    // Clamped because callCount keeps growing after the calls array is full; an empty function
    // selects every call.
    for (int i = 0; i < palm().callCount && i < FAKE_MAX_CALLS; ++i) {
        if (function.empty() || function == palm().calls[i].function)
            result.push_back(palm().calls[i]);
    }
    return result;
}

std::vector<std::string> PalmWorld::callNames() const
{
    std::vector<std::string> names;
    for (const FakeCall& call : calls())
        names.emplace_back(call.function);
    return names;
}

} // namespace tsytest
