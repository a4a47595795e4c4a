/*
 * Walks a tool's command line one argument at a time and hands each option to the tool's own
 * reader. The reader may take a value from the same Arguments stream. Anything else, and
 * everything after "--", is collected in order as a positional argument.
 */
#include "command_line.h"

#include <iostream>

namespace palmrc::tools {

int usageError(const Program& program, const std::string& text)
{
    std::cerr << program.name << ": " << text << "\n" << program.usage;
    return 1;
}

std::optional<std::string> Arguments::take()
{
    // next_ starts at 1, so argv[0], the program name, is never handed out.
    if (next_ >= argc_)
        return std::nullopt;
    return std::string(argv_[next_++]);
}

std::optional<int> readArguments(
    const Program& program, Arguments& arguments, const OptionReader& option, std::vector<std::string>& positional)
{
    bool optionsEnded = false; // after "--" every argument is a file or a name, even one starting with '-'
    while (const std::optional<std::string> next = arguments.take()) {
        const std::string& arg = *next;
        if (optionsEnded) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            program.printVersion();
            std::cout << program.usage;
            return 0;
        }
        if (arg == "--version") {
            program.printVersion();
            return 0;
        }
        // A lone "-" fails the size check and so stays a positional file name.
        if (arg.size() > 1 && arg[0] == '-') {
            switch (option(arg, arguments)) {
            case OptionRead::Taken: continue;
            case OptionRead::Refused: return 1;
            case OptionRead::Unknown: return usageError(program, "unknown option '" + arg + "'");
            }
        }
        positional.push_back(arg);
    }
    return std::nullopt;
}

} // namespace palmrc::tools
