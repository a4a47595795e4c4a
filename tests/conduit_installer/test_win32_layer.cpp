// Windows only: the real TsyCondInst.dll loaded by path and called by export name, and the
// Win32 timed message with dialog 102. Only calls that show no message box go to the real DLL.
#include "TsyCondInst.h"
#include "harness.h"
#include "palm_world.h"
#include "platform_win32.h"

#include <windows.h>

#include <fstream>
#include <iterator>

using namespace tsytest;

namespace {

const char* const exports[] = {"InstallConduit", "UninstallConduit", "DecodePCIErrorCode", "InstallerInstallPalmApp",
    "InstallerStartHotSync", "InstallerCheckHSInstall", "InstallerIsHotSyncRunning", "InstallShieldInstallConduit",
    "InstallShieldUninstallConduit", "InstallConduitAction", "UninstallConduitAction"};

HMODULE realLibrary()
{
    static HMODULE library = LoadLibraryA((fakesFolder() / "TsyCondInst.dll").string().c_str());
    return library;
}

template <typename Fn>
Fn realExport(const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(realLibrary(), name)));
}

struct DialogProbe {
    std::string text;
    LONG_PTR exStyle = 0;
    RECT frame{};
    bool seen = false;
};
DialogProbe probe;

BOOL CALLBACK inspectDialog(HWND window, LPARAM)
{
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770")
        return TRUE;
    char text[256] = "";
    GetWindowTextA(GetWindow(window, GW_CHILD), text, sizeof text);
    probe.text = text;
    probe.exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    GetWindowRect(window, &probe.frame);
    probe.seen = true;
    return FALSE;
}

void CALLBACK probeTimer(HWND, UINT, UINT_PTR timer, DWORD)
{
    EnumThreadWindows(GetCurrentThreadId(), inspectDialog, 0);
    if (probe.seen)
        KillTimer(nullptr, timer);
}

// The real DLL shows its boxes for real. None is expected in these tests; should one be
// attempted, its window is refused (so nothing waits for a click) and the test fails.
class RefuseWindows {
public:
    RefuseWindows() : hook_(SetWindowsHookExA(WH_CBT, refuse, nullptr, GetCurrentThreadId())) { refused_ = 0; }
    ~RefuseWindows() { UnhookWindowsHookEx(hook_); }
    int refused() const { return refused_; }
    RefuseWindows(const RefuseWindows&) = delete;
    RefuseWindows& operator=(const RefuseWindows&) = delete;

private:
    static LRESULT CALLBACK refuse(int code, WPARAM wParam, LPARAM lParam)
    {
        if (code == HCBT_CREATEWND) {
            ++refused_;
            return 1;
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK hook_;
    static inline int refused_ = 0;
};

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TSY_TEST(refusedBoxIsNoticed)
{
    // The guard itself: a box the real DLL shows is refused at once and counted.
    RefuseWindows guard;
    realExport<decltype(&DecodePCIErrorCode)>("DecodePCIErrorCode")(-1201);
    CHECK(guard.refused() >= 1);
}

TSY_TEST(realDllOffersTheElevenExportsByName)
{
    CHECK(realLibrary() != nullptr);
    for (const char* name : exports)
        CHECK(GetProcAddress(realLibrary(), name) != nullptr);
}

TSY_TEST(realDllRegistersAndRemovesTheConduit)
{
    PalmWorld world; // HotSync 3.0.2.0, stopped: nothing to show
    RefuseWindows guard;
    auto installShield = realExport<decltype(&InstallShieldInstallConduit)>("InstallShieldInstallConduit");
    auto uninstall = realExport<decltype(&UninstallConduit)>("UninstallConduit");
    CHECK_EQ(int(installShield(nullptr, "", world.sourceText().c_str(), world.installText().c_str(), "")), 1);
    CHECK_EQ(world.palm().registered, 1);
    CHECK_EQ(world.calls("CmSetCreatorIntegrate").size(), 1u);
    for (const FakeCall& call : world.calls("CmSetCreatorName"))
        CHECK(fs::equivalent(fs::path(call.module).parent_path(), world.hotSync));
    CHECK_EQ(uninstall(world.sourceText().c_str(), "Tvlc"), 0);
    CHECK_EQ(world.palm().registered, 0);
    CHECK_EQ(guard.refused(), 0);
}

TSY_TEST(realDllReadsVersionRecords)
{
    auto check = realExport<decltype(&InstallerCheckHSInstall)>("InstallerCheckHSInstall");
    for (const char* fixture : {"hotsync-3.0.2.0.exe", "hotsync-4.0.0.0.exe"}) {
        PalmWorld world;
        RefuseWindows guard;
        world.putHotSyncExecutable(fixture);
        CHECK_EQ(check(world.sourceText().c_str(), ""), 1);
        CHECK_EQ(guard.refused(), 0);
    }
    // The failing versions are checked through the Win32 layer directly: the DLL would show a box.
    tsy::Win32Platform win32;
    for (const char* fixture : {"hotsync-3.0.1.5.exe", "hotsync-no-version.exe"}) {
        uint32_t ms = 0;
        uint32_t ls = 0;
        const bool found = win32.fileVersion((fixturesFolder() / fixture).string().c_str(), &ms, &ls);
        CHECK_EQ(found, std::string(fixture) == "hotsync-3.0.1.5.exe");
        if (found) {
            CHECK_EQ(ms, 0x00030000u);
            CHECK_EQ(ls, 0x00010005u);
        }
    }
}

TSY_TEST(realDllStartsTheInstallTool)
{
    PalmWorld world;
    world.putInstallTool();
    RefuseWindows guard;
    auto installPalmApp = realExport<decltype(&InstallerInstallPalmApp)>("InstallerInstallPalmApp");
    const std::string appFolder = text(world.app) + "\\";
    CHECK_EQ(installPalmApp(world.sourceText().c_str(), appFolder.c_str()), 1);
    CHECK_EQ(readFile(world.hotSync / "instapp.log"),
        "\"" + text(world.hotSync) + "\\instapp.exe\" \"" + appFolder + "TessalyViewer.prc\"\n");
    CHECK_EQ(guard.refused(), 0);
}

TSY_TEST(timedMessageShowsDialog102AndKeepsTheQueue)
{
    CHECK(realLibrary() != nullptr); // dialog 102 comes from the loaded TsyCondInst.dll
    probe = DialogProbe{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, probeTimer);
    const DWORD started = GetTickCount();
    tsy::Win32Platform().showTimedMessage("HotSync Manager will be shut down.", 300);
    const DWORD elapsed = GetTickCount() - started;
    KillTimer(nullptr, timer);
    CHECK(probe.seen);
    CHECK_EQ(probe.text, std::string("HotSync Manager will be shut down."));
    CHECK((probe.exStyle & WS_EX_TOPMOST) != 0);
    CHECK(elapsed >= 250); // it waited for its timer, not for a click
    std::cout << "    timed message closed after " << elapsed << " ms\n";
    MSG message;
    CHECK(!PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}
