// pilrc: compiles the designer's resource script into a .ro resource database beside it.
#include "palmrc/compiler.h"
#include "palmrc/database.h"
#include "palmrc/file_io.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: pilrc -ro [-q] [-I DIR]... SCRIPT.rcp [OUTPUT.ro]\n"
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

int usageError(const std::string& text)
{
    std::cerr << "pilrc: " << text << "\n" << kUsage;
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    bool ro = false;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printVersion();
            std::cout << kUsage;
            return 0;
        }
        if (arg == "--version") {
            printVersion();
            return 0;
        }
        if (arg == "-ro") {
            ro = true;
        } else if (arg == "-q") {
            // Nothing is printed on success anyway.
        } else if (arg == "-I") {
            if (++i >= argc)
                return usageError("-I needs a folder");
            // The script subset has no #include, so the include path is not consulted.
        } else if (arg.size() > 1 && arg[0] == '-') {
            return usageError("unknown option '" + arg + "'");
        } else {
            positional.push_back(arg);
        }
    }
    if (!ro)
        return usageError("only -ro output is supported");
    if (positional.empty() || positional.size() > 2)
        return usageError("expected one script and at most one output file");

    const std::string script = positional[0];
    const std::string output = positional.size() == 2 ? positional[1] : roPathFor(script);

    palmrc::Bytes source;
    std::string error;
    if (!palmrc::readWholeFile(script, source, error)) {
        std::cerr << script << ": error: can't read the script: " << error << "\n";
        return 1;
    }
    const palmrc::CompileResult result =
        palmrc::compileScript(std::string_view(reinterpret_cast<const char*>(source.data()), source.size()));
    for (const palmrc::Diagnostic& d : result.diagnostics)
        report(script, d);
    if (!result.ok)
        return 1;

    palmrc::DatabaseHeader header;
    header.name = output.substr(0, 31);
    header.attributes = palmrc::kAttrResourceDb;
    header.created = palmrc::kRoTimestamp;
    header.modified = palmrc::kRoTimestamp;
    header.type = palmrc::makeType("RESO");
    header.creator = palmrc::makeType("pRES");
    if (!palmrc::saveDatabase(output, header, palmrc::viewsOf(result.resources), error)) {
        std::cerr << "pilrc: can't write '" << output << "': " << error << "\n";
        return 1;
    }
    return 0;
}
