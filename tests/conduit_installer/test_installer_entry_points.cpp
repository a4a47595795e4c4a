// The InstallShield and Windows Installer entry points, with a fake "msi.dll" bound by ordinal.
#include "TsyCondInst.h"
#include "harness.h"
#include "palm_world.h"

#include <algorithm>

using namespace tsytest;

namespace {

// The installer handle passed to both custom actions. The fake records each argument as text, so
// every property read made with it is later checked against "42".
constexpr uint32_t installerHandle = 42;

// Sets the four properties that the custom actions read. TempFolder holds the source folder and
// INSTALLDIR the install folder, so a registration built from them names world.conduitPath().
void giveInstallerFolders(PalmWorld& world)
{
    world.setProperty("SOURCEDIR", "D:\\setup");
    world.setProperty("TempFolder", world.sourceText().c_str());
    world.setProperty("INSTALLDIR", world.installText().c_str());
    world.setProperty("DATABASEDIR", "C:\\data");
}

// Gathers the property name, the second recorded argument, of each MsiGetPropertyA call in call
// order. Tests use it to check both which properties were read and how many were read before a
// failure stopped the action.
std::vector<std::string> propertiesRead(const PalmWorld& world)
{
    std::vector<std::string> names;
    for (const FakeCall& call : world.calls("MsiGetPropertyA"))
        names.emplace_back(call.args[1]);
    return names;
}

// rfind with start position 0 only matches at the front, so this is a prefix test on "Cm" and
// "Hs". One match anywhere in the log means the action reached the Palm Desktop fakes.
bool touchedPalmDesktop(const PalmWorld& world)
{
    for (const std::string& name : world.callNames()) {
        if (name.rfind("Cm", 0) == 0 || name.rfind("Hs", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

// On a first InstallShield installation, removal by creator ID still runs before registration even
// though nothing is registered yet. The call returns 1, shows no box, and leaves exactly one
// conduit registered.
TSY_TEST(firstInstallationRemovesSilentlyThenRegisters)
{
    PalmWorld world;
    CHECK_EQ(InstallShieldInstallConduit(nullptr, "", world.sourceText().c_str(), world.installText().c_str(), ""), 1);
    CHECK(world.platform.boxes.empty());
    const auto names = world.callNames();
    const auto removal = std::find(names.begin(), names.end(), "CmRemoveConduitByCreatorID");
    const auto registration = std::find(names.begin(), names.end(), "CmInstallCreator");
    // The iterators point into the same name log, so removal < registration means the first
    // removal call came before the first registration call.
    CHECK(removal != names.end() && registration != names.end() && removal < registration);
    // These checks fix the second recorded argument of each creator setter as the fake logged it.
    // That argument is the conduit path, the module text, priority "2" and an empty directory.
    CHECK_EQ(std::string(world.calls("CmSetCreatorName").at(0).args[1]), world.conduitPath());
    CHECK_EQ(std::string(world.calls("CmSetCreatorModule").at(0).args[1]), std::string("Tessaly Data Conduit"));
    CHECK_EQ(std::string(world.calls("CmSetCreatorPriority").at(0).args[1]), std::string("2"));
    CHECK_EQ(std::string(world.calls("CmSetCreatorDirectory").at(0).args[1]), std::string(""));
    CHECK_EQ(world.palm().registered, 1);
}

// When the fake removal returns a failing result, installation stops before CmInstallCreator. It
// reports 0 and shows exactly one box with the Conduit Manager message.
TSY_TEST(installShieldInstallReportsAFailedRemoval)
{
    PalmWorld world;
    world.setResult("CmRemoveConduitByCreatorID", -1002);
    CHECK_EQ(InstallShieldInstallConduit(nullptr, "", world.sourceText().c_str(), world.installText().c_str(), ""), 0);
    CHECK(!world.called("CmInstallCreator"));
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty())
        CHECK_EQ(world.platform.boxes[0].text, std::string("Error: Conduit Manager, unable to delete conduit!\n"));
}

// Uninstall returns 1 even when CondMgr.dll is missing from the source folder. The missing file
// shows up only as one message box.
TSY_TEST(installShieldUninstallSucceedsEvenWhenRemovalFails)
{
    PalmWorld world;
    fs::remove(world.source / "CondMgr.dll");
    CHECK_EQ(InstallShieldUninstallConduit(nullptr, "", world.sourceText().c_str(), "", ""), 1);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty())
        CHECK_EQ(world.platform.boxes[0].text, std::string("Error: CondMgr.dll not included with installer!\n"));
}

// Each row is run twice, each time in a fresh world. The install action runs on an unregistered
// world, and the uninstall action runs with one conduit already registered, so a removal shows as
// the count dropping to 0.
TSY_TEST(customActionsActOnlyInTheirFeatureStates)
{
    struct Case {
        const char* name;
        int installed; // !NewFeature1
        int action;    // &NewFeature1
        bool registers;
        bool removes;
    };
    // Traced row by row, registration happens exactly when either value is 3. That is the
    // condition string checked in the null-handle test, and the row with 2 and -1 is the only one
    // that fails it. Removal happens only for installed 3 with action 2.
    const Case cases[] = {
        {"first installation", 2, 3, true, false},
        {"repair", 3, -1, true, false},
        {"repair reinstalling locally", 3, 3, true, false},
        {"removal", 3, 2, true, true},
        {"absent and staying absent", 2, -1, false, false},
    };
    for (const Case& c : cases) {
        std::cout << "    case " << c.name << "\n";
        {
            PalmWorld world;
            giveInstallerFolders(world);
            world.palm().featureInstalled = c.installed;
            world.palm().featureAction = c.action;
            CHECK_EQ(InstallConduitAction(installerHandle), 1u);
            CHECK_EQ(world.called("CmInstallCreator"), c.registers);
            // Properties are read only in the rows that register. The folders are therefore
            // fetched after the condition is decided, never before.
            CHECK_EQ(world.called("MsiGetPropertyA"), c.registers);
            CHECK(world.platform.boxes.empty());
        }
        {
            PalmWorld world;
            giveInstallerFolders(world);
            world.palm().featureInstalled = c.installed;
            world.palm().featureAction = c.action;
            world.palm().registered = 1;
            CHECK_EQ(UninstallConduitAction(installerHandle), 1u);
            CHECK_EQ(world.called("CmRemoveConduitByCreatorID"), c.removes);
            CHECK_EQ(world.palm().registered, c.removes ? 0 : 1);
            CHECK(world.platform.boxes.empty());
        }
    }
}

// With both values 3 the install action registers. This test pins the order of the four reads and
// that each read passes the caller's handle.
TSY_TEST(actionsReadTheFourPropertiesInOrder)
{
    PalmWorld world;
    giveInstallerFolders(world);
    world.palm().featureInstalled = 3;
    world.palm().featureAction = 3;
    CHECK_EQ(InstallConduitAction(installerHandle), 1u);
    CHECK_EQ(propertiesRead(world), (std::vector<std::string>{"SOURCEDIR", "TempFolder", "INSTALLDIR", "DATABASEDIR"}));
    for (const FakeCall& call : world.calls("MsiGetPropertyA"))
        CHECK_EQ(std::string(call.args[0]), std::string("42"));
    // The registration used TempFolder as the source folder and INSTALLDIR as the install folder.
    CHECK_EQ(std::string(world.calls("CmSetCreatorName").at(0).args[1]), world.conduitPath());
}

// Each row names the property whose read fails, the expected warning text and how many reads
// happen. The reads count equals the property's position in the read order, so the action stops at
// the first failure. For example, a failing TempFolder gives 2 reads.
TSY_TEST(unreadablePropertyStopsTheActionBeforeHotSync)
{
    struct Case {
        const char* property;
        const char* message;
        std::size_t reads;
    };
    const Case cases[] = {
        {"SOURCEDIR", "Error retrieving SRCDIR property", 1},
        {"TempFolder", "Error retrieving SUPPORTDIR property", 2},
        {"INSTALLDIR", "Error retrieving INSTALLDIR property", 3},
        {"DATABASEDIR", "Error retrieving DATABASEDIR property", 4},
    };
    for (const Case& c : cases) {
        for (bool removal : {false, true}) {
            std::cout << "    case " << c.property << (removal ? " on removal" : " on installation") << "\n";
            PalmWorld world;
            // The failing read is set first with result 1627. The expected failure relies on the
            // later giveInstallerFolders call leaving that result in place.
            world.setProperty(c.property, "", 1627);
            giveInstallerFolders(world);
            world.palm().featureInstalled = 3;
            // Installed 3 with action 2 is the table's removal row, and installed 3 with action 3
            // is its reinstall row. Either way the action reaches the property reads.
            world.palm().featureAction = removal ? 2 : 3;
            CHECK_EQ(removal ? UninstallConduitAction(installerHandle) : InstallConduitAction(installerHandle), 0u);
            CHECK_EQ(world.platform.boxes.size(), 1u);
            if (!world.platform.boxes.empty()) {
                CHECK_EQ(world.platform.boxes[0].text, std::string(c.message));
                CHECK_EQ(world.platform.boxes[0].title, std::string("Tessaly Installer"));
                CHECK_EQ(world.platform.boxes[0].style, warningBox);
            }
            CHECK_EQ(propertiesRead(world).size(), c.reads);
            // No Cm or Hs call means the failed read ended the action before HotSync or the
            // Conduit Manager were touched.
            CHECK(!touchedPalmDesktop(world));
        }
    }
}

// A zero handle shows a "NULL MSIHANDLE" warning, yet the install action still evaluates its
// condition with handle 0 and returns 1. Installed 2 with action -1 makes the condition false, so
// nothing is registered.
TSY_TEST(nullInstallerHandleIsReportedAndTheConditionStillEvaluated)
{
    PalmWorld world;
    world.palm().featureInstalled = 2;
    world.palm().featureAction = -1;
    CHECK_EQ(InstallConduitAction(0), 1u);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty()) {
        CHECK_EQ(world.platform.boxes[0].text, std::string("NULL MSIHANDLE"));
        CHECK_EQ(world.platform.boxes[0].style, warningBox);
    }
    const auto evaluated = world.calls("MsiEvaluateConditionA");
    CHECK_EQ(evaluated.size(), 1u);
    if (!evaluated.empty()) {
        CHECK_EQ(std::string(evaluated[0].args[0]), std::string("0"));
        CHECK_EQ(std::string(evaluated[0].args[1]), std::string("(&NewFeature1=3) OR (!NewFeature1=3)"));
    }
    // The removal action has no such check.
    world.platform.boxes.clear();
    // UninstallConduitAction called with handle 0 returns 1 and shows no box.
    CHECK_EQ(UninstallConduitAction(0), 1u);
    CHECK(world.platform.boxes.empty());
}

// Deleting bin/TsyConduit.dll under the install folder makes registration fail. The install action
// then returns 0 and shows the "conduit dll not found" box.
TSY_TEST(failedRegistrationFailsTheInstallAction)
{
    PalmWorld world;
    giveInstallerFolders(world);
    world.palm().featureInstalled = 2;
    world.palm().featureAction = 3;
    fs::remove(world.install / "bin" / "TsyConduit.dll");
    CHECK_EQ(InstallConduitAction(installerHandle), 0u);
    CHECK_EQ(world.platform.boxes.size(), 1u);
    if (!world.platform.boxes.empty())
        CHECK_EQ(world.platform.boxes[0].text, std::string("Error: conduit dll not found!\n"));
}
