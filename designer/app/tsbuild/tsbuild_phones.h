#pragma once

#include "PhoneExport.h"

#include <QCommandLineOption>
#include <QString>

#include <optional>

class QCommandLineParser;

namespace tessaly {

class clsDataSource;
struct ProjectHeader;

// tsbuild --export-xform FILE PROJECT.tsp and tsbuild --export-xlsform FILE PROJECT.tsp: the
// project as a phone form.
struct PhoneExportOptions {
    QCommandLineOption xform;
    QCommandLineOption xlsform;
};
PhoneExportOptions addPhoneExportOptions(QCommandLineParser& parser);

// The format asked for, none when neither option is given. `*twice` is set when both are.
std::optional<phone::PhoneFormat> requestedPhoneFormat(
    const QCommandLineParser& parser, const PhoneExportOptions& options, bool* twice);
QString requestedPhoneFile(
    const QCommandLineParser& parser, const PhoneExportOptions& options, phone::PhoneFormat format);

// Reviews the project (its errors printed as Create prints them: exit 3), refuses the project itself
// and special files (exit 4), writes the form whole or not at all (exit 4 naming the file and the
// reason), then prints the file's path on standard output and what changed on the way on standard
// error (exit 0).
int exportPhoneForm(const QString& path, phone::PhoneFormat format, const ProjectHeader& header,
    const clsDataSource& store, const QString& projectPath);

} // namespace tessaly
