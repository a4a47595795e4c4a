#include "DialogRunner.h"
#include "QtDesktop.h"
#include "appInfoForm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStandardPaths>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaly Designer"));
    QApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Corvantis"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Designs data-collection forms for Palm OS handhelds."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("project"), QStringLiteral("A Tessaly project (.tsp) to open."),
                                 QStringLiteral("[project]"));
    parser.process(app);

    // The whole command line names one project file, blanks and all.
    const QString commandLine = parser.positionalArguments().join(QLatin1Char(' '));

    tessaly::QtDesktop desktop;
    tessaly::DialogRunner dialogs;
    tessaly::appInfoForm form({desktop.platform(), dialogs, QApplication::applicationDirPath(),
                               QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), commandLine});
    desktop.setParentWidget(&form);
    form.useUserState(tessaly::UserStatePaths::standard());
    form.Form_Load();
    return app.exec();
}
