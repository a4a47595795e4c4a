#pragma once

#include "palmrc/resource.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace palmrc {

struct Diagnostic {
    enum class Kind { Warning, Error };
    Kind kind = Kind::Error;
    int line = 0;
    std::string text;
};

struct CompileResult {
    bool ok = false;
    // Resources in the order the script completes them (the .ro order).
    std::vector<Resource> resources;
    // Warnings in script order, followed by the error that stopped compilation, if any.
    std::vector<Diagnostic> diagnostics;
};

// Compiles a resource script (plain bytes, any line ends) in memory. Never throws for bad input.
CompileResult compileScript(std::string_view source);

// Supplies the script piece by piece: fills up to `max` bytes of `buffer` and returns how many,
// 0 at its end.
using ScriptReader = std::function<std::size_t(char* buffer, std::size_t max)>;
// Receives each resource as soon as the script completes it; `data` lives only during the call.
using ResourceSink
    = std::function<void(const ResourceType& type, std::uint16_t id, std::span<const std::uint8_t> data)>;

// The same for a script read through `read`, of which only a window of `windowSize` bytes is held
// in memory, and whose resources go to `sink` one by one. Returns whether the script compiled; the
// diagnostics are those of CompileResult. Resources already passed on are void when it fails.
bool compileScript(const ScriptReader& read, const ResourceSink& sink, std::vector<Diagnostic>& diagnostics,
    std::size_t windowSize = 65536);

} // namespace palmrc
