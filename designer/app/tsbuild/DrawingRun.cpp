/*
 * Starts the commands that draw. Their options are spotted in the raw arguments before any Qt
 * application exists. A QGuiApplication is then built, drawing off screen unless QT_QPA_PLATFORM
 * is already set. Parsing ends the run on a usage error or on --help.
 */
#include "DrawingRun.h"

#include "ConsoleLine.h"
#include "CreateOptions.h"

#include <QCommandLineParser>

#include <cstring>

namespace tsbuild {

namespace {

// Matches the whole name: "--zoom" matches "--zoom" and "--zoom=2" but not "--zoomx".
bool namesOption(const char* argument, const char* name)
{
    const size_t length = std::strlen(name);
    return std::strncmp(argument, name, length) == 0 && (argument[length] == '\0' || argument[length] == '=');
}

// Runs before the application object exists, which reads the platform once.
int& offscreenUnlessChosen(int& argc)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
}

} // namespace

bool commandLineNames(int argc, char* argv[], std::initializer_list<const char*> options)
{
    for (int i = 1; i < argc; ++i) {
        // Whatever follows "--" is positional, so an option name there does not count.
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        for (const char* option : options) {
            if (namesOption(argv[i], option))
                return true;
        }
    }
    return false;
}

// m_app is the only member, and the environment is set inside its initializer, before
// QGuiApplication reads it.
DrawingRun::DrawingRun(int& argc, char* argv[]) : m_app(offscreenUnlessChosen(argc), argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("tsbuild"));
}

std::optional<int> DrawingRun::parse(QCommandLineParser& parser)
{
    if (!parser.parse(QCoreApplication::arguments())) {
        printLine(stderr, usageLine(parser.errorText()));
        return Usage;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printLine(stdout, parser.helpText());
        return Written;
    }
    return std::nullopt;
}

} // namespace tsbuild
