#pragma once

#include <QGuiApplication>

#include <initializer_list>
#include <optional>

class QCommandLineParser;

namespace tsbuild {

// Whether the command line names one of `options` ("--zoom", as "--zoom" or "--zoom=2") before a "--".
bool commandLineNames(int argc, char* argv[], std::initializer_list<const char*> options);

// The start of a command that draws (the screens, the paper form): text needs Qt GUI but no display,
// so unless the user chose a platform it draws off screen.
class DrawingRun {
public:
    DrawingRun(int& argc, char* argv[]);

    // Reads the command line into `parser`, which knows the command's options and --help. Answers the exit code when the run ends here: a wrong command line, or the help printed.
    std::optional<int> parse(QCommandLineParser& parser);

private:
    QGuiApplication m_app;
};

} // namespace tsbuild
