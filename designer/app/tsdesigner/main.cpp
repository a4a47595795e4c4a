#include "DialogRunner.h"
#include "ProgramTitle.h"
#include "QtDesktop.h"
#include "UpdateCheck.h"
#include "appInfoForm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QNetworkProxyFactory>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(tessaly::programTitle);
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvantis"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs data-collection forms for Palm OS handhelds."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption noUpdateCheck(QStringLiteral("no-update-check"),
                                           QStringLiteral("Do not ask the update server (TESSALY_UPDATE_SERVER) for a newer release at start-up."));
    parser.addOption(noUpdateCheck);
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("A Tessaly project (.tsp) to open."),
                                 QStringLiteral("[project]"));
    parser.process(app);

    // The whole command line names one project file, blanks and all.
    const QString commandLine = parser.positionalArguments().join(QLatin1Char(' '));

    tessaly::QtDesktop desktop;
    tessaly::DialogRunner dialogs;
    // The update check uses the system's proxy settings, as other desktop programs do.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    const QString updateServer = parser.isSet(noUpdateCheck)
                                     ? QString()
                                     : tessaly::configuredUpdateServer(QStringLiteral(TESSALY_UPDATE_SERVER));

    tessaly::appInfoForm form({desktop.platform(), dialogs, QApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), commandLine,
                               updateServer});
    desktop.setParentWidget(&form);
    form.useUserState(tessaly::UserStatePaths::standard());
    form.Form_Load();
    return app.exec();
}
