#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tessaly {

class clsDataSource;
struct ProjectHeader;

namespace phone {

enum class PhoneFormat { XForm, XlsForm };

// XLSForm for a file name ending in .xlsx (any letter case), XForm for any other.
PhoneFormat phoneFormatFor(const QString& path);

struct PhoneExport {
    QByteArray bytes;
    QStringList report; // what changed on the way (PhoneFormPlan::report)
};

// The project as a phone form in `format`; none when it has no phone form (a question of an unknown
// type) or the workbook cannot be made, with the reason in `*error`.
std::optional<PhoneExport> phoneExport(
    const ProjectHeader& header, const clsDataSource& store, PhoneFormat format, QString* error);

// Writes the phone form to `path` whole or not at all, as the question list is written (see
// writeFileAtomically); the caller asks exportTargetRefusal and reviews the project first. On
// failure the old file is as it was and the reason is in `*error`; on success `*report` holds what
// changed on the way.
bool exportPhoneForm(const QString& path, PhoneFormat format, const ProjectHeader& header, const clsDataSource& store,
    QString* error, QStringList* report, const QString& backupFolder = QString());

} // namespace phone
} // namespace tessaly
