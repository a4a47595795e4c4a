#pragma once

#include "palmrc/form_decoder.h"

#include <cstdint>
#include <string>
#include <vector>

// Resource scripts of varied forms within the compiler's subset: every object kind with its
// attributes in any order, AUTO sizes, PREV* arithmetic, escapes, joined strings, keywords in any
// letter case and navigation tables. The same seed always gives the same script.
struct GeneratedScript {
    std::string text;
    // The navigation tables the script defines, in script order, as the script states them.
    std::vector<palmrc::Navigation> navigations;
};

GeneratedScript generateFormScript(std::uint64_t seed);
