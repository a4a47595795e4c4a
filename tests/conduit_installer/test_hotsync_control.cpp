// The four HotSync exports: start, status, version check and the handheld install.
#include "TsyCondInst.h"
#include "harness.h"
#include "palm_world.h"

#include <fstream>
#include <iterator>

using namespace tsytest;

namespace {

// Reads the whole file as bytes; a missing file yields an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

// A HotSync already running gives 1 without any message and without changing its status.
TSY_TEST(startHotSyncWhenAlreadyRunningShowsNothing)
{
    PalmWorld world;
    world.palm().running = 1;
    CHECK_EQ(InstallerStartHotSync(world.sourceText().c_str(), "ignored"), 1);
    CHECK(world.platform.boxes.empty());
    CHECK(world.platform.timedMessages.empty());
    CHECK(!world.called("HsSetAppStatus"));
}

TSY_TEST(startHotSyncStartsAStoppedHotSync)
{
    PalmWorld world;
    CHECK_EQ(InstallerStartHotSync(world.sourceText().c_str(), ""), 1);
    CHECK_EQ(world.platform.timedMessages.size(), 1u);
    if (!world.platform.timedMessages.empty()) {
        CHECK_EQ(world.platform.timedMessages[0].text, std::string("Restarting HotSync."));
        CHECK_EQ(world.platform.timedMessages[0].durationMs, 3000u);
    }
    // The fake marks HotSync running on this call, so the first poll already finds it running and
    // nothing sleeps.
    const auto setStatus = world.calls("HsSetAppStatus");
    CHECK_EQ(setStatus.size(), 1u);
    if (!setStatus.empty()) {
        CHECK_EQ(std::string(setStatus[0].args[0]), std::string("1"));
        CHECK_EQ(std::string(setStatus[0].args[1]), std::string("0"));
    }
    CHECK_EQ(world.palm().running, 1);
    CHECK(world.platform.sleeps.empty()); // running at the first poll
}

TSY_TEST(isHotSyncRunningReportsTheManagerState)
{
    // The export returns the manager's running flag as it is, 0 or 1.
    for (int running : {0, 1}) {
        PalmWorld world;
        world.palm().running = running;
        CHECK_EQ(InstallerIsHotSyncRunning(world.sourceText().c_str(), ""), running);
        CHECK(world.platform.boxes.empty());
    }
}

TSY_TEST(versionCheckNeedsAtLeast3020)
{
    struct Case {
        const char* fixture;
        int32_t expected;
    };
    const Case cases[] = {
        {"hotsync-3.0.1.5.exe", 0},
        {"hotsync-3.0.2.0.exe", 1},
        {"hotsync-4.0.0.0.exe", 1},
        {"hotsync-no-version.exe", 0},
    };
    for (const Case& c : cases) {
        std::cout << "    case " << c.fixture << "\n";
        PalmWorld world;
        world.putHotSyncExecutable(c.fixture);
        CHECK_EQ(InstallerCheckHSInstall(world.sourceText().c_str(), ""), c.expected);
        CHECK_EQ(world.platform.boxes.size(), c.expected ? 0u : 1u);
        if (!c.expected && !world.platform.boxes.empty()) {
            CHECK_EQ(world.platform.boxes[0].text,
                std::string("An unsupported version of HotSync was detected. Please go to the Palm website to "
                            "download version 3.0.1 or greater."));
            CHECK_EQ(world.platform.boxes[0].title, std::string("Tessaly Installer"));
            CHECK_EQ(world.platform.boxes[0].style, warningBox);
        }
    }
}

// A missing HotSync.exe fails the check the same way as an old version.
TSY_TEST(missingHotSyncExecutableFailsTheVersionCheck)
{
    PalmWorld world;
    fs::remove(world.hotSync / "HotSync.exe");
    CHECK_EQ(InstallerCheckHSInstall(world.sourceText().c_str(), ""), 0);
    CHECK_EQ(world.platform.boxes.size(), 1u);
}

TSY_TEST(exportsGiveUpSilentlyWithoutHotSync)
{
    using Export = int32_t(TSY_CALL*)(const char*, const char*);
    // With no HotSync path every export returns 0 silently; the install tool is in place so that
    // the empty command line list is due only to the missing HotSync.
    const Export exports[]
        = {InstallerInstallPalmApp, InstallerStartHotSync, InstallerCheckHSInstall, InstallerIsHotSyncRunning};
    for (Export call : exports) {
        PalmWorld world;
        world.putInstallTool();
        world.palm().hotSyncExecPath[0] = '\0';
        CHECK_EQ(call(world.sourceText().c_str(), (text(world.app) + "\\").c_str()), 0);
        CHECK(world.platform.boxes.empty());
        CHECK(world.platform.commandLines.empty());
        CHECK(!world.called("HsSetAppStatus"));
    }
}

TSY_TEST(exportsShowLoadErrorsAndGiveUp)
{
    using Export = int32_t(TSY_CALL*)(const char*, const char*);
    const Export exports[]
        = {InstallerInstallPalmApp, InstallerStartHotSync, InstallerCheckHSInstall, InstallerIsHotSyncRunning};
    for (Export call : exports) {
        PalmWorld world;
        // Without the installer's CondMgr.dll all four exports show the load error and return 0.
        fs::remove(world.source / "CondMgr.dll");
        CHECK_EQ(call(world.sourceText().c_str(), ""), 0);
        CHECK_EQ(world.platform.boxes.size(), 1u);
        if (!world.platform.boxes.empty())
            CHECK_EQ(world.platform.boxes[0].text, std::string("Error: CondMgr.dll not included with installer!\n"));
    }
    // Only the two that need the HotSync API report its absence.
    for (Export call : {InstallerStartHotSync, InstallerIsHotSyncRunning}) {
        PalmWorld world;
        fs::remove(world.source / "HsApi.dll");
        fs::remove(world.hotSync / "HsApi.dll");
        CHECK_EQ(call(world.sourceText().c_str(), ""), 0);
        CHECK_EQ(world.platform.boxes.size(), 1u);
        if (!world.platform.boxes.empty())
            CHECK_EQ(world.platform.boxes[0].text, std::string("Error: HSAPI.dll not found!\n"));
    }
}

TSY_TEST(installPalmAppRunsTheToolOnTheQuotedViewer)
{
    PalmWorld world;
    world.putInstallTool();
    const std::string appFolder = text(world.app) + "\\";
    CHECK_EQ(InstallerInstallPalmApp(world.sourceText().c_str(), appFolder.c_str()), 1);
    // Both the tool path and the viewer file are quoted in the command line.
    const std::string expected = "\"" + text(world.hotSync) + "\\instapp.exe\" \"" + appFolder + "TessalyViewer.prc\"";
    CHECK_EQ(world.platform.commandLines.size(), 1u);
    if (!world.platform.commandLines.empty())
        CHECK_EQ(world.platform.commandLines[0], expected);
    CHECK(world.platform.boxes.empty());
    // The tool ran to its end in the HotSync folder, where it left its log.
    const std::string log = readFile(world.hotSync / "instapp.log");
#if defined(_WIN32)
    CHECK_EQ(log, expected + "\n");
#else
    CHECK_EQ(log, (world.app / "TessalyViewer.prc").string() + "\n");
#endif
}

TSY_TEST(installToolThatCannotStartIsReported)
{
    PalmWorld world;
    // Without the tool in HotSync's folder the launch fails, yet the export still returns 1 and
    // shows one warning titled "Tessaly".
    CHECK_EQ(InstallerInstallPalmApp(world.sourceText().c_str(), (text(world.app) + "\\").c_str()), 1);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty()) {
        CHECK_EQ(world.platform.boxes[0].text, std::string("Failed to launch instapp.exe"));
        CHECK_EQ(world.platform.boxes[0].title, std::string("Tessaly"));
        CHECK_EQ(world.platform.boxes[0].style, warningBox);
    }
}
