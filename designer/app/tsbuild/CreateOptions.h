#pragma once

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

namespace tsbuild {

// The options of tsbuild's Create and question-list commands. The screens command knows them too, so
// that an option of the other command is reported as not going with --screens, not as unknown.
struct CreateOptions {
    CreateOptions();

    QCommandLineOption outputDir;
    QCommandLineOption scriptOnly;
    QCommandLineOption exportCsv;
    QCommandLineOption exportHtml;
    QCommandLineOption noWarnings;

    void addTo(QCommandLineParser& parser) const;
    // "--output-dir, --no-warnings": those of them the command line gives, in this order.
    QString givenIn(const QCommandLineParser& parser) const;
};

// A wrong command line: "tsbuild: " + `problem` + "; see --help." (a final full stop of `problem`,
// such as Qt's parser puts after its own message, is left out).
QString usageLine(const QString& problem);

} // namespace tsbuild
