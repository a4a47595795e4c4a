#pragma once
// A small test runner that builds with any C++20 compiler, so the same tests run natively and,
// cross-compiled, under Wine.
#include <iostream>
#include <sstream>
#include <string>

namespace tsytest {

using TestFunction = void (*)();
bool registerTest(const char* name, TestFunction function);
void reportFailure(const char* file, int line, const std::string& message);
// Runs every test whose name contains filter (all when empty); returns the number that failed.
int runTests(const std::string& filter);

template <typename A, typename B>
void checkEqual(const A& actual, const B& expected, const char* actualText, const char* file, int line)
{
    if (actual == expected)
        return;
    std::ostringstream message;
    message << actualText;
    if constexpr (requires(std::ostream & out) { out << actual << expected; })
        message << "\n      actual:   " << actual << "\n      expected: " << expected;
    else
        message << " differs from the expected value";
    reportFailure(file, line, message.str());
}

} // namespace tsytest

#define TSY_TEST(name)                                                                                                 \
    static void name();                                                                                                \
    [[maybe_unused]] static const bool name##Registered = tsytest::registerTest(#name, name);                          \
    static void name()

#define CHECK(condition)                                                                                               \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            tsytest::reportFailure(__FILE__, __LINE__, "CHECK(" #condition ")");                                       \
    } while (false)

#define CHECK_EQ(actual, expected) tsytest::checkEqual((actual), (expected), #actual, __FILE__, __LINE__)
