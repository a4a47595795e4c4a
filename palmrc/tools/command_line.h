#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The command-line conventions both tools keep: "--" ends the options, --help (or -h) prints the
// version line and the usage, --version the version line, a lone "-" is a file name, and a usage
// error names the program, says what is wrong and shows the usage.
namespace palmrc::tools {

struct Program {
    std::string name; // how messages name the program
    const char* usage;
    void (*printVersion)();
};

// Prints the usage error and answers the exit code for it.
int usageError(const Program& program, const std::string& text);

// The arguments not read yet.
class Arguments {
public:
    Arguments(int argc, char** argv) : argc_(argc), argv_(argv) {}
    // The next argument, taken; nothing when the command line ends.
    std::optional<std::string> take();

private:
    int argc_;
    char** argv_;
    int next_ = 1;
};

// What a tool's own reader made of one option: taken (with any value it took from the arguments),
// not one of its options, or refused with a usage error it has printed.
enum class OptionRead { Taken, Unknown, Refused };
using OptionReader = std::function<OptionRead(const std::string& option, Arguments& rest)>;

// Walks the command line, handing options to `option` and collecting the rest in `positional`; an
// exit code when the program is to stop here (help, version, a usage error).
std::optional<int> readArguments(
    const Program& program, Arguments& arguments, const OptionReader& option, std::vector<std::string>& positional);

} // namespace palmrc::tools
