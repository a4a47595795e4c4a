// pilrc: compiles the designer's resource script into a .ro resource database beside it.
#include "command_line.h"
#include "palmrc/compiler.h"
#include "palmrc/database.h"
#include "palmrc/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr const char* usageText
    = "Usage: pilrc -ro [-q] [-I DIR]... [--] SCRIPT.rcp [OUTPUT.ro]\n"
      "Compiles a resource script into a resource database (.ro). Without OUTPUT the database is\n"
      "written beside the script, its name taken from the script's with .rcp replaced by .ro.\n";

void printVersion()
{
    std::cout << "pilrc " TESSALY_VERSION " - Tessaly's compiler for the designer's script subset\n";
}

bool endsWithRcp(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".rcp";
}

std::string roPathFor(const std::string& script)
{
    return endsWithRcp(script) ? script.substr(0, script.size() - 4) + ".ro" : script + ".ro";
}

void report(const std::string& path, const palmrc::Diagnostic& d)
{
    const char* kind = d.kind == palmrc::Diagnostic::Kind::Error ? "error" : "warning";
    std::string message = path;
    if (d.line > 0)
        message += ":" + std::to_string(d.line);
    message += ": " + std::string(kind) + ": " + d.text + "\n";
    std::fwrite(message.data(), 1, message.size(), stderr);
}

// Where the script is read from and the database written to, as the command line names them.
struct Paths {
    std::string script;
    std::string output;
};

// Reads the options and the files; an exit code when the program is to stop here (help, version,
// a usage error).
std::optional<int> readCommandLine(int argc, char** argv, Paths& paths)
{
    const palmrc::tools::Program program{"pilrc", usageText, printVersion};
    using palmrc::tools::OptionRead;
    bool ro = false;
    const auto option = [&](const std::string& arg, palmrc::tools::Arguments& rest) {
        if (arg == "-ro") {
            ro = true;
        } else if (arg == "-q") {
            // Nothing is printed on success anyway.
        } else if (arg == "-I") {
            if (!rest.take()) {
                palmrc::tools::usageError(program, "-I needs a folder");
                return OptionRead::Refused;
            }
            // The script subset has no #include, so the include path is not consulted.
        } else {
            return OptionRead::Unknown;
        }
        return OptionRead::Taken;
    };
    std::vector<std::string> positional;
    palmrc::tools::Arguments arguments(argc, argv);
    if (const std::optional<int> exitCode = palmrc::tools::readArguments(program, arguments, option, positional))
        return exitCode;
    if (!ro)
        return palmrc::tools::usageError(program, "only -ro output is supported");
    if (positional.empty() || positional.size() > 2)
        return palmrc::tools::usageError(program, "expected one script and at most one output file");
    paths.script = positional[0];
    paths.output = positional.size() == 2 ? positional[1] : roPathFor(paths.script);
    return std::nullopt;
}

palmrc::DatabaseHeader roHeader(const std::string& output)
{
    palmrc::DatabaseHeader header;
    header.name = output.substr(0, 31);
    header.attributes = palmrc::attrResourceDb;
    header.created = palmrc::roTimestamp;
    header.modified = palmrc::roTimestamp;
    header.type = palmrc::makeType("RESO");
    header.creator = palmrc::makeType("pRES");
    return header;
}

struct Compilation {
    std::vector<palmrc::Diagnostic> diagnostics;
    bool compiled = false;
};

// Compiles the script straight into the new file: the resources as they come, gathered into few
// writes, then the header moved in before them once their list is known. A read error of the
// script (readError, set by `read`) fails the file too.
bool compileInto(std::FILE* out, const palmrc::ScriptReader& read, const int& readError,
    const palmrc::DatabaseHeader& header, Compilation& compilation, std::string& writeError)
{
    constexpr std::size_t flushSize = 65536;
    std::vector<palmrc::ResourceEntry> entries;
    std::uint64_t total = 0;
    palmrc::Bytes pending;
    bool writeOk = true;
    auto flush = [&] {
        writeOk = writeOk && (pending.empty() || std::fwrite(pending.data(), 1, pending.size(), out) == pending.size());
        pending.clear();
    };
    const palmrc::ResourceSink keep
        = [&](const palmrc::ResourceType& type, std::uint16_t id, std::span<const std::uint8_t> bytes) {
              entries.push_back(palmrc::ResourceEntry{type, id, 0, static_cast<std::uint32_t>(bytes.size())});
              total += bytes.size();
              if (pending.size() + bytes.size() > flushSize)
                  flush();
              if (bytes.size() > flushSize)
                  writeOk = writeOk && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
              else
                  pending.insert(pending.end(), bytes.begin(), bytes.end());
          };
    compilation.compiled = palmrc::compileScript(read, keep, compilation.diagnostics);
    flush();
    palmrc::Bytes().swap(pending); // its memory serves the move below
    if (!compilation.compiled || readError != 0 || !writeOk)
        return false;
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        writeError = "database too large (" + std::to_string(total) + " bytes)";
        return false;
    }
    // The header goes before the resources, and its size is known only now.
    palmrc::Bytes preamble;
    return palmrc::databasePreamble(header, entries, preamble, writeError)
        && palmrc::moveFileContent(out, total, preamble.size(), writeError) && std::fseek(out, 0, SEEK_SET) == 0
        && std::fwrite(preamble.data(), 1, preamble.size(), out) == preamble.size();
}

} // namespace

int main(int argc, char** argv)
{
    Paths paths;
    if (const std::optional<int> exitCode = readCommandLine(argc, argv, paths))
        return *exitCode;
    const std::string& script = paths.script;
    const std::string& output = paths.output;
    std::error_code sameFileError; // either missing: not the same file
    if (std::filesystem::equivalent(script, output, sameFileError)) {
        std::cerr << "pilrc: the output '" << output << "' is the script itself; it would be overwritten\n";
        return 1;
    }

    // The script is read through a small window and the resources are written into the new file
    // as they are compiled: on large scripts most of the time goes into touching fresh memory, so
    // hold as little as we can.
    std::string openError;
    std::FILE* in = palmrc::openRegularFile(script, openError);
    if (!in) {
        std::cerr << script << ": error: can't read the script: " << openError << "\n";
        return 1;
    }
    std::setvbuf(in, nullptr, _IONBF, 0);
    int readError = 0;
    const palmrc::ScriptReader read = [&](char* buffer, std::size_t max) {
        errno = 0;
        const std::size_t n = std::fread(buffer, 1, max, in);
        if (n < max && std::ferror(in))
            readError = errno != 0 ? errno : EIO;
        return n;
    };

    const palmrc::DatabaseHeader header = roHeader(output);
    Compilation compilation;
    bool started = false; // false when the new file could not even be created
    std::string error;
    const bool written = palmrc::writeFileReplacing(
        output,
        [&](std::FILE* out, std::string& writeError) {
            started = true;
            return compileInto(out, read, readError, header, compilation, writeError);
        },
        error);
    std::fclose(in);
    if (readError != 0) {
        std::cerr << script << ": error: can't read the script: " << std::strerror(readError) << "\n";
        return 1;
    }
    for (const palmrc::Diagnostic& d : compilation.diagnostics)
        report(script, d);
    if (started && !compilation.compiled)
        return 1;
    if (!written) {
        std::cerr << "pilrc: can't write '" << output << "': " << error << "\n";
        return 1;
    }
    return 0;
}
