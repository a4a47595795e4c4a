#pragma once
// A fake Palm Desktop installation in temporary folders, with the library's platform replaced
// by one that records message boxes and makes waiting instant.
#include "fakes/fake_palm_state.h"
#include "native_platform.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tsytest {

namespace fs = std::filesystem;

void setResourceFolders(const fs::path& fakes, const fs::path& fixtures);
const fs::path& fakesFolder();
const fs::path& fixturesFolder();

// A folder as the installer passes it: native text, no trailing separator.
std::string text(const fs::path& folder);

struct Box {
    std::string text;
    std::string title;
    unsigned style;
};

// The styles the library gives its message boxes.
inline constexpr unsigned warningBox = 0x30 | 0x2000 | 0x40000; // exclamation, task-modal, topmost
inline constexpr unsigned plainBox = 0x2000 | 0x40000;

struct TimedMessage {
    std::string text;
    unsigned durationMs;
};

class RecordingPlatform : public tsy::NativePlatform {
public:
    int messageBox(const char* text, const char* title, unsigned style) override;
    void showTimedMessage(const char* text, unsigned durationMs) override;
    void sleep(unsigned milliseconds) override;
    bool startProcess(const char* commandLine, const char* workingFolder, tsy::ProcessInfo* started) override;

    std::vector<Box> boxes;
    std::vector<TimedMessage> timedMessages;
    std::vector<unsigned> sleeps;
    std::vector<std::string> commandLines;
};

enum class CondMgrKind { Full, Partial };
enum class HsApiKind { Full, WithoutSyncStatus };

class PalmWorld {
public:
    // Installer copies of "CondMgr.dll" and "HsApi.dll" in the source folder, Palm Desktop with
    // its own copies and a HotSync of version 3.0.2.0, the conduit in the product's bin folder.
    PalmWorld();
    ~PalmWorld();
    PalmWorld(const PalmWorld&) = delete;
    PalmWorld& operator=(const PalmWorld&) = delete;

    void putCondMgr(const fs::path& folder, CondMgrKind kind = CondMgrKind::Full);
    void putHsApi(const fs::path& folder, HsApiKind kind = HsApiKind::Full);
    void putHotSyncExecutable(const char* fixture);
    void putInstallTool();
    void setResult(const char* function, int32_t result);
    void setProperty(const char* name, const char* value, uint32_t result = 0);

    std::string sourceText() const { return text(source); }
    // The install folder as the installer passes it, ending with a backslash.
    std::string installText() const { return text(install) + "\\"; }
    std::string conduitPath() const { return installText() + "bin\\TsyConduit.dll"; }

    FakePalmState& palm() const { return *fakePalmState(); }
    // The calls received by the fakes, all or those of one function.
    std::vector<FakeCall> calls(const std::string& function = {}) const;
    std::vector<std::string> callNames() const;
    bool called(const std::string& function) const { return !calls(function).empty(); }

    fs::path root;
    fs::path source;
    fs::path hotSync;
    fs::path install;
    fs::path app;
    RecordingPlatform platform;
};

} // namespace tsytest
