#pragma once

#include "palmrc/resource.h"

#include <string>
#include <string_view>
#include <vector>

namespace palmrc {

struct Diagnostic
{
    enum class Kind { Warning, Error };
    Kind kind = Kind::Error;
    int line = 0;
    std::string text;
};

struct CompileResult
{
    bool ok = false;
    // Resources in the order the script completes them (the .ro order).
    std::vector<Resource> resources;
    // Warnings in script order, followed by the error that stopped compilation, if any.
    std::vector<Diagnostic> diagnostics;
};

// Compiles a resource script (plain bytes, any line ends) in memory. Never throws for bad input.
CompileResult compileScript(std::string_view source);

} // namespace palmrc
