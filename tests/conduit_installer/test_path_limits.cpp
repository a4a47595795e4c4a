// Paths that do not fit the 260-byte buffers are refused with a result code, never copied past
// a buffer or used cut short. Built with AddressSanitizer as well.
#include "TsyCondInst.h"
#include "harness.h"
#include "palm_world.h"

using namespace tsytest;

namespace {

// "C:\\" is 3 characters, plus 297 'x' makes 300. That is longer than any 260-byte buffer can hold
// with its terminator.
const std::string longFolder = "C:\\" + std::string(297, 'x'); // 300 characters

} // namespace

// An overlong source folder is refused before anything is loaded. The call log stays completely
// empty, the conduit calls return -1206, and InstallerCheckHSInstall returns 0.
TSY_TEST(overlongSourceFolderIsRefused)
{
    PalmWorld world;
    CHECK_EQ(longFolder.size(), 300u);
    CHECK_EQ(InstallConduit(
                 longFolder.c_str(), "Tvlc", world.installText().c_str(), "TsyConduit.dll", "", "", "", "m", 2, ""),
        -1206);
    CHECK_EQ(UninstallConduit(longFolder.c_str(), "Tvlc"), -1206);
    CHECK_EQ(InstallerCheckHSInstall(longFolder.c_str(), ""), 0);
    CHECK(world.calls().empty());
}

// The install folder with its trailing backslash is 301 characters. The InstallShield entry turns
// the refusal into a return of 0 and the generic "Unknown error occurred!" box, and
// CmInstallCreator is never called.
TSY_TEST(overlongInstallFolderIsRefusedBeforeRegistering)
{
    PalmWorld world;
    CHECK_EQ(InstallShieldInstallConduit(nullptr, "", world.sourceText().c_str(), (longFolder + "\\").c_str(), ""), 0);
    CHECK(!world.called("CmInstallCreator"));
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty())
        CHECK_EQ(world.platform.boxes[0].text, std::string("Unknown error occurred!\n"));
}

// A 300-character conduit file name is refused with -1206 before registration.
TSY_TEST(overlongConduitFileNameIsRefused)
{
    PalmWorld world;
    CHECK_EQ(InstallConduit(world.sourceText().c_str(), "Tvlc", world.installText().c_str(),
                 std::string(300, 'c').c_str(), "", "", "", "m", 2, ""),
        -1206);
    CHECK(!world.called("CmInstallCreator"));
}

// snprintf bounds the copy to the array's size, so the stored path is cut to fit with a
// terminator. The fake then hands back a full, unterminated buffer, which the code must refuse
// rather than read past.
TSY_TEST(overlongHotSyncPathFromTheConduitManagerIsRefused)
{
    PalmWorld world;
    const std::string longPath = longFolder + "\\HotSync.exe";
    std::snprintf(world.palm().hotSyncExecPath, sizeof world.palm().hotSyncExecPath, "%s", longPath.c_str());
    // The fake fills the whole buffer without a terminator.
    CHECK_EQ(InstallConduit(world.sourceText().c_str(), "Tvlc", world.installText().c_str(), "TsyConduit.dll", "", "",
                 "", "m", 2, ""),
        -1206);
    CHECK(!world.called("CmInstallCreator"));
}

// A 1000-character app folder makes the install-tool command line too long. No process is started,
// one generic box is shown, and the call still returns 1.
TSY_TEST(overlongInstallToolCommandLineIsRefused)
{
    PalmWorld world;
    world.putInstallTool();
    const std::string appFolder = std::string(1000, 'a') + "\\";
    CHECK_EQ(InstallerInstallPalmApp(world.sourceText().c_str(), appFolder.c_str()), 1);
    CHECK(world.platform.commandLines.empty());
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty())
        CHECK_EQ(world.platform.boxes[0].text, std::string("Unknown error occurred!\n"));
}

// A TempFolder value of 300 characters is treated exactly like an unreadable one. The action
// returns 0 and shows the same SUPPORTDIR message.
TSY_TEST(overlongPropertyIsAReadFailure)
{
    PalmWorld world;
    world.setProperty("SOURCEDIR", "D:\\setup");
    world.setProperty("TempFolder", longFolder.c_str());
    world.palm().featureInstalled = 3;
    world.palm().featureAction = 3;
    CHECK_EQ(InstallConduitAction(7), 0u);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty())
        CHECK_EQ(world.platform.boxes[0].text, std::string("Error retrieving SUPPORTDIR property"));
}
