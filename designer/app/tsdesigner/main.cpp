/*
 * Starts the desktop designer. It first checks the command line for a help or version request and
 * answers it on a plain console application, so no display is needed. Otherwise it builds the GUI
 * application, joins the positional arguments into the project to open, works out the update
 * server, and hands both to the main form. The application name and version are set on the static
 * application settings before either path runs, so the printed version and the GUI path use the
 * same values. The form loads only after the desktop has it as parent widget and after it has been
 * given its user-state folders.
 */
#include "DialogRunner.h"
#include "ProgramTitle.h"
#include "QtDesktop.h"
#include "startup/UpdateCheck.h"
#include "UserFolders.h"
#include "main/appInfoForm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QNetworkProxyFactory>
#include <QStandardPaths>

#include <cstring>

namespace {

const QCommandLineOption noUpdateCheck(QStringLiteral("no-update-check"),
    QStringLiteral("Do not ask the update server (TESSALY_UPDATE_SERVER) for a newer release at start-up."));

void describeCommandLine(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Designs data-collection forms for Palm OS handhelds."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(noUpdateCheck);
    parser.addPositionalArgument(
        QStringLiteral("project"), QStringLiteral("A Tessaly project (.tsp) to open."), QStringLiteral("[project]"));
}

// Help and version are answered on the terminal, so they must not need a display.
bool asksForHelpOrVersion(int argc, char* argv[])
{
    // Starts at 1 to skip the program name, and stops at "--": in "prog -- -h" the -h is a project
    // name, not a request for help.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--") == 0)
            return false;
        for (const char* option : {"-h", "-?", "--help", "--help-all", "-v", "--version"}) {
            if (std::strcmp(argument, option) == 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    tessaly::ignoreRelativeXdgFolders();
    // Set before any application object exists, so both the console path and the GUI path see
    // them; the version option prints the value set here.
    QCoreApplication::setApplicationName(tessaly::programTitle);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Corvantis"));

    if (asksForHelpOrVersion(argc, argv)) {
        QCoreApplication terminal(argc, argv);
        QCommandLineParser parser;
        describeCommandLine(parser);
        parser.process(terminal); // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    QCommandLineParser parser;
    describeCommandLine(parser);
    parser.process(app);

    // The whole command line names one project file, blanks and all.
    const QString commandLine = parser.positionalArguments().join(QLatin1Char(' '));

    tessaly::QtDesktop desktop;
    tessaly::DialogRunner dialogs;
    // The update check uses the system's proxy settings, as other desktop programs do.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // With --no-update-check the form gets an empty server; otherwise the compiled-in default goes
    // through configuredUpdateServer.
    const QString updateServer = parser.isSet(noUpdateCheck)
        ? QString()
        : tessaly::configuredUpdateServer(QStringLiteral(TESSALY_UPDATE_SERVER));

    tessaly::appInfoForm form({desktop.platform(), dialogs, QApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), commandLine, updateServer});
    desktop.setParentWidget(&form);
    form.useUserState(tessaly::UserStatePaths::standard());
    form.Form_Load();
    return app.exec();
}
