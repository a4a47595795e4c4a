// Registering and removing the conduit, through the real dynamic loading of fake Palm libraries.
#include "TsyCondInst.h"
#include "harness.h"
#include "palm_world.h"

#include <vector>

using namespace tsytest;

namespace {

// Registers the creator "Tvlc" with fixed values that the registration tests expect back,
// including priority 7.
int32_t installProductConduit(const PalmWorld& world)
{
    return InstallConduit(world.sourceText().c_str(), "Tvlc", world.installText().c_str(), "TsyConduit.dll", "dir",
        "file", "remote", "module", 7, "info");
}

bool calledFrom(const FakeCall& call, const fs::path& folder)
{
    // Compares folders with fs::equivalent, so different spellings of the same folder match.
    return fs::equivalent(fs::path(call.module).parent_path(), folder);
}

} // namespace

// The -1201 result comes before any fake is called, from install and uninstall alike, even though
// Palm Desktop still has its own CondMgr.dll.
TSY_TEST(installerFolderWithoutCondMgrFailsEvenWithPalmDesktop)
{
    PalmWorld world;
    fs::remove(world.source / "CondMgr.dll");
    CHECK_EQ(installProductConduit(world), -1201);
    CHECK_EQ(UninstallConduit(world.sourceText().c_str(), "Tvlc"), -1201);
    CHECK(world.calls().empty());
}

TSY_TEST(hotSyncOwnConduitManagerIsPreferred)
{
    PalmWorld world;
    CHECK_EQ(installProductConduit(world), 0);
    const std::vector<FakeCall> calls = world.calls();
    // The first call must come from the installer's copy in the source folder and every later one
    // from HotSync's folder.
    CHECK(calls.size() > 2);
    // The installer's copy only tells where HotSync lives; everything else goes to HotSync's own.
    CHECK_EQ(std::string(calls.front().function), "CmGetHotSyncExecPath");
    CHECK(calledFrom(calls.front(), world.source));
    for (std::size_t i = 1; i < calls.size(); ++i)
        CHECK(calledFrom(calls[i], world.hotSync)); // and HsApi.dll from the HotSync folder too
}

// With HotSync's folder lacking both libraries, every call goes to the source folder copies.
TSY_TEST(installerCopiesServeWhenPalmDesktopHasNone)
{
    PalmWorld world;
    fs::remove(world.hotSync / "CondMgr.dll");
    fs::remove(world.hotSync / "HsApi.dll");
    CHECK_EQ(installProductConduit(world), 0);
    for (const FakeCall& call : world.calls())
        CHECK(calledFrom(call, world.source));
}

// -1203 is the result when HsApi.dll is in neither folder, for install and uninstall.
TSY_TEST(hotSyncApiMissingFromBothFolders)
{
    PalmWorld world;
    fs::remove(world.hotSync / "HsApi.dll");
    fs::remove(world.source / "HsApi.dll");
    CHECK_EQ(installProductConduit(world), -1203);
    CHECK_EQ(UninstallConduit(world.sourceText().c_str(), "Tvlc"), -1203);
}

// An empty HotSync path gives 0x10000001 before any registration, and decoding it shows a plain
// box rather than a warning box.
TSY_TEST(emptyHotSyncPathMeansNotInstalled)
{
    PalmWorld world;
    world.palm().hotSyncExecPath[0] = '\0';
    const int32_t result = installProductConduit(world);
    CHECK_EQ(result, 0x10000001);
    CHECK(!world.called("CmInstallCreator"));
    DecodePCIErrorCode(result);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (world.platform.boxes.size() == 1) {
        CHECK_EQ(world.platform.boxes[0].text,
            std::string("A Palm HotSync installation was not detected. Please go to the Palm website to download and "
                        "install the Palm Desktop software before retrying this installation.\n"));
        CHECK_EQ(world.platform.boxes[0].title, std::string("Tessaly Installer"));
        CHECK_EQ(world.platform.boxes[0].style, plainBox);
    }
}

TSY_TEST(decodeShowsTheMessageOfEveryCode)
{
    struct Case {
        int32_t code;
        const char* text; // nullptr: nothing is shown
    };
    // Each case gets a fresh world so its box list starts empty; 0 and -1003 show nothing, and
    // codes outside the known set, such as -1206, -1018 or 1, show the generic text.
    const Case cases[] = {
        {0, nullptr},
        {-1003, nullptr},
        {-1205, "Error: HotSync in progress!\n"},
        {-1204, "Error: conduit dll not found!\n"},
        {-1203, "Error: HSAPI.dll not found!\n"},
        {-1202, "Error: invalid CondMgr.dll!\n"},
        {-1201, "Error: CondMgr.dll not included with installer!\n"},
        {-1000, "Error: Unknown Conduit Manager error!\n"},
        {-1001, "Error: Conduit Manager, index out of range!\n"},
        {-1002, "Error: Conduit Manager, unable to delete conduit!\n"},
        {-1004, "Error: Conduit Manager, out of memory!\n"},
        {-1005, "Error: Conduit Manager, creator id already in use!\n"},
        {-1006, "Error: Conduit Manager, unable to access registry!\n"},
        {-1007, "Error: Conduit Manager, unable to create conduit!\n"},
        {-1008, "Error: Conduit Manager, unable to set conduit value!\n"},
        {-1009, "Error: Conduit Manager, invalid handle passed!\n"},
        {-1010, "Error: Conduit Manager, buffer too small!\n"},
        {-1011, "Error: Conduit Manager, value not found!\n"},
        {-1012, "Error: Conduit Manager, invalid creator id!\n"},
        {-1013, "Error: Conduit Manager, invalid pointer passed!\n"},
        {-1014, "Error: Conduit Manager, unable to install conduit!\n"},
        {-1015, "Error: Conduit Manager, invalid conduit type!\n"},
        {-1016, "Error: Conduit Manager, invalid COM port type!\n"},
        {-1017, "Error: Conduit Manager, function no longer supported!\n"},
        {-1206, "Unknown error occurred!\n"},
        {-1018, "Unknown error occurred!\n"},
        {1, "Unknown error occurred!\n"},
    };
    for (const Case& c : cases) {
        PalmWorld world;
        DecodePCIErrorCode(c.code);
        if (!c.text) {
            CHECK(world.platform.boxes.empty());
            continue;
        }
        CHECK_EQ(world.platform.boxes.size(), 1u);
        if (world.platform.boxes.size() != 1)
            continue;
        CHECK_EQ(world.platform.boxes[0].text, std::string(c.text));
        CHECK_EQ(world.platform.boxes[0].title, std::string("Tessaly Installer"));
        CHECK_EQ(world.platform.boxes[0].style, warningBox);
    }
}

// The reset state leaves the creator unregistered, so removal returns -1003, and decoding that
// code stays silent.
TSY_TEST(removingAConduitNeverRegisteredIsSilent)
{
    PalmWorld world;
    const int32_t result = UninstallConduit(world.sourceText().c_str(), "Tvlc");
    CHECK_EQ(result, -1003);
    DecodePCIErrorCode(result);
    CHECK(world.platform.boxes.empty());
}

// A running HotSync is announced for 3000 ms, stopped through one HsSetAppStatus call, and the
// conduit is then removed by its creator ID.
TSY_TEST(uninstallAnnouncesAndStopsARunningHotSync)
{
    PalmWorld world;
    world.palm().running = 1;
    world.palm().registered = 1;
    CHECK_EQ(UninstallConduit(world.sourceText().c_str(), "Tvlc"), 0);
    CHECK_EQ(world.platform.timedMessages.size(), 1u);
    if (!world.platform.timedMessages.empty()) {
        CHECK_EQ(world.platform.timedMessages[0].text, std::string("HotSync Manager will be shut down."));
        CHECK_EQ(world.platform.timedMessages[0].durationMs, 3000u);
    }
    CHECK_EQ(world.calls("HsSetAppStatus").size(), 1u);
    CHECK_EQ(world.palm().running, 0);
    CHECK_EQ(world.palm().registered, 0);
    CHECK_EQ(std::string(world.calls("CmRemoveConduitByCreatorID").at(0).args[0]), std::string("Tvlc"));
    CHECK(world.platform.boxes.empty());
}

// The conduit file is checked only after HotSync was stopped, and on this path the stop shows no
// timed message.
TSY_TEST(missingConduitFileFailsAfterHotSyncWasStopped)
{
    PalmWorld world;
    world.palm().running = 1;
    fs::remove(world.install / "bin" / "TsyConduit.dll");
    CHECK_EQ(installProductConduit(world), -1204);
    CHECK_EQ(world.palm().running, 0);
    CHECK(world.platform.timedMessages.empty()); // stopped without a message
    CHECK(!world.called("CmInstallCreator"));
}

// An older HotSync ends with 0 and one warning box, without registering anything and without
// stopping HotSync.
TSY_TEST(unsupportedVersionEndsWithSuccessAndOnlyTheWarning)
{
    PalmWorld world;
    world.palm().running = 1;
    world.putHotSyncExecutable("hotsync-3.0.1.5.exe");
    CHECK_EQ(installProductConduit(world), 0);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty()) {
        CHECK_EQ(world.platform.boxes[0].text,
            std::string("An unsupported version of HotSync was detected. Please go to the Palm website to download "
                        "version 3.0.1 or greater."));
        CHECK_EQ(world.platform.boxes[0].style, warningBox);
    }
    CHECK(!world.called("CmInstallCreator"));
    CHECK(!world.called("HsSetAppStatus"));
    CHECK_EQ(world.palm().running, 1);
}

TSY_TEST(registrationMakesTheNineCallsInOrder)
{
    PalmWorld world;
    CHECK_EQ(installProductConduit(world), 0);
    struct Expected {
        const char* function;
        std::string value;
    };
    // Each registration call receives the creator as its first argument and the value listed here
    // as its second; the name is the full conduit path inside the install folder.
    const std::vector<Expected> expected = {
        {"CmInstallCreator", "1"},
        {"CmSetCreatorName", world.conduitPath()},
        {"CmSetCreatorDirectory", "dir"},
        {"CmSetCreatorFile", "file"},
        {"CmSetCreatorRemote", "remote"},
        {"CmSetCreatorModule", "module"},
        {"CmSetCreatorPriority", "7"},
        {"CmSetCreatorInfo", "info"},
        {"CmSetCreatorIntegrate", "0"},
    };
    std::vector<FakeCall> creatorCalls;
    for (const FakeCall& call : world.calls()) {
        // rfind with position 0 is a prefix test, keeping only the creator calls in their recorded
        // order.
        if (std::string(call.function).rfind("CmInstallCreator", 0) == 0
            || std::string(call.function).rfind("CmSetCreator", 0) == 0)
            creatorCalls.push_back(call);
    }
    CHECK_EQ(creatorCalls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size() && i < creatorCalls.size(); ++i) {
        CHECK_EQ(std::string(creatorCalls[i].function), std::string(expected[i].function));
        CHECK_EQ(std::string(creatorCalls[i].args[0]), std::string("Tvlc"));
        CHECK_EQ(std::string(creatorCalls[i].args[1]), expected[i].value);
    }
}

TSY_TEST(firstFailingCreatorCallEndsRegistration)
{
    PalmWorld world;
    // The fake returns -1008 for CmSetCreatorFile only; calls before it happen and calls after it
    // never do.
    world.setResult("CmSetCreatorFile", -1008);
    CHECK_EQ(installProductConduit(world), -1008);
    CHECK(world.called("CmSetCreatorDirectory"));
    CHECK(!world.called("CmSetCreatorRemote"));
    CHECK(!world.called("CmSetCreatorIntegrate"));
}

TSY_TEST(missingEntryPointsMeanAnInvalidConduitManager)
{
    PalmWorld world;
    // A partial Conduit Manager in HotSync's folder gives -1202 even though the source copy is
    // complete, because HotSync's own copy is preferred.
    world.putCondMgr(world.hotSync, CondMgrKind::Partial);
    CHECK_EQ(installProductConduit(world), -1202);
    CHECK(!world.called("CmInstallCreator"));
    CHECK_EQ(UninstallConduit(world.sourceText().c_str(), "Tvlc"), -1202);
}

TSY_TEST(runningSynchronisationOrUnknownStateBlocksChanges)
{
    struct Case {
        const char* name;
        uint32_t syncStatus;
        int32_t statusResult;
        HsApiKind api;
        int32_t expected;
    };
    // Only a readable idle status lets changes through; a running sync, a failing HsGetSyncStatus
    // or a library without that entry point all give -1205.
    const Case cases[] = {
        {"idle", 0, 0, HsApiKind::Full, 0},
        {"synchronising", 1, 0, HsApiKind::Full, -1205},
        {"status unreadable", 0, -1, HsApiKind::Full, -1205},
        {"status entry point missing", 0, 0, HsApiKind::WithoutSyncStatus, -1205},
    };
    for (const Case& c : cases) {
        std::cout << "    case " << c.name << "\n";
        PalmWorld world;
        world.putHsApi(world.hotSync, c.api);
        world.palm().running = 1;
        world.palm().syncStatus = c.syncStatus;
        if (c.statusResult)
            world.setResult("HsGetSyncStatus", c.statusResult);
        CHECK_EQ(installProductConduit(world), c.expected);
        CHECK_EQ(world.called("CmInstallCreator"), c.expected == 0);
        // HotSync stays running whenever the change was blocked.
        CHECK_EQ(world.palm().running, c.expected == 0 ? 0 : 1);
        // Marked registered so that, in the idle case, uninstall can reach the removal itself.
        world.palm().registered = 1;
        CHECK_EQ(UninstallConduit(world.sourceText().c_str(), "Tvlc"), c.expected);
    }
}

TSY_TEST(hotSyncThatNeverStopsIsWaitedForSixtyPolls)
{
    PalmWorld world;
    world.palm().running = 1;
    world.palm().neverStops = 1;
    CHECK_EQ(installProductConduit(world), 0);
    // Sixty polls of 500 ms each, 30 seconds in all, before registration goes on as if HotSync had
    // stopped.
    CHECK_EQ(world.platform.sleeps, std::vector<unsigned>(60, 500));
    CHECK(world.called("CmSetCreatorIntegrate")); // then treated as stopped
}
