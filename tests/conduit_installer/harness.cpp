/*
 * Keeps the tests that TSY_TEST registers during static initialisation and runs them in
 * registration order. reportFailure counts failures for the running test, and runTests turns a
 * non-zero count into a failed test.
 */
#include "harness.h"

#include <vector>

namespace tsytest {

namespace {

struct Registered {
    const char* name;
    TestFunction function;
};

// A function-local static exists before its first use, so registration from static initialisers in
// other translation units is safe whatever order they run in.
std::vector<Registered>& registry()
{
    static std::vector<Registered> tests;
    return tests;
}

// Reset before each test; any failure reported while it runs marks it failed.
int failuresInCurrentTest = 0;

} // namespace

bool registerTest(const char* name, TestFunction function)
{
    registry().push_back({name, function});
    return true;
}

void reportFailure(const char* file, int line, const std::string& message)
{
    ++failuresInCurrentTest;
    std::cout << "    FAIL " << file << ":" << line << ": " << message << "\n";
}

int runTests(const std::string& filter)
{
    int failed = 0;
    int run = 0;
    for (const Registered& test : registry()) {
        // A test runs when filter is empty or occurs anywhere in its name.
        if (!filter.empty() && std::string(test.name).find(filter) == std::string::npos)
            continue;
        failuresInCurrentTest = 0;
        std::cout << "RUN  " << test.name << std::endl;
        // A std::exception counts as one failure, ends only that test and lets the run go on.
        try {
            test.function();
        } catch (const std::exception& error) {
            reportFailure(__FILE__, __LINE__, std::string("exception: ") + error.what());
        }
        ++run;
        if (failuresInCurrentTest) {
            ++failed;
            std::cout << "FAILED " << test.name << std::endl;
        }
    }
    std::cout << run - failed << " of " << run << " tests passed" << std::endl;
    return failed;
}

} // namespace tsytest
