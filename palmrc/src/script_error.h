#pragma once

#include <string>

namespace palmrc {

// Stops compilation; caught once, in compileScript.
struct ScriptError {
    int line = 0;
    std::string message;
};

} // namespace palmrc
