// Runs the TsyCondInst tests. Natively: test_main <fakes folder> <fixtures folder> [filter].
// On Windows the fakes sit beside the program and the fixtures in its "fixtures" folder.
#include "harness.h"
#include "palm_world.h"

#include <iostream>

#if defined(_WIN32)
#include <windows.h>
#endif

int main(int argc, char** argv)
{
    std::string filter;
#if defined(_WIN32)
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::filesystem::path folder = std::filesystem::path(self).parent_path();
    tsytest::setResourceFolders(folder, folder / "fixtures");
    if (argc > 1)
        filter = argv[1];
#else
    if (argc < 3) {
        std::cerr << "usage: " << argv[0] << " <fakes folder> <fixtures folder> [test name filter]\n";
        return 2;
    }
    tsytest::setResourceFolders(argv[1], argv[2]);
    if (argc > 3)
        filter = argv[3];
#endif
    return tsytest::runTests(filter) == 0 ? 0 : 1;
}
