/*
 * Checks the ini file and its lock before QSettings opens them, and clears the way when they are
 * unusable. Each of the two names is judged by userfiles::unusableReason without being opened. An
 * unusable one is moved aside with userfiles::setAside, and the message for the user gets one line
 * per file.
 */
#include "SettingsGuard.h"

#include "UserFiles.h"

#include <QDir>

namespace tessaly {

namespace {

QString lockOf(const QString& path)
{
    return path + QStringLiteral(".lock");
}

} // namespace

bool settingsFileUsable(const QString& path)
{
    return userfiles::unusableReason(path, maxUserSettingsFileSize).isEmpty()
        && userfiles::unusableReason(lockOf(path), maxUserSettingsFileSize).isEmpty();
}

QString setAsideUnusableSettings(const QString& path, bool* usable)
{
    *usable = true;
    QStringList said;
    // Both names are looked at even when the first was set aside, so one message can name two
    // files.
    for (const QString& file : {path, lockOf(path)}) {
        const QString problem = userfiles::unusableReason(file, maxUserSettingsFileSize);
        if (problem.isEmpty())
            continue;
        const QString aside = userfiles::setAside(file);
        if (aside.isEmpty())
            *usable = false;
        said.append(unusableSettingsText(file, problem, aside));
    }
    return said.join(QLatin1Char('\n'));
}

QString unusableSettingsText(const QString& path, const QString& problem, const QString& aside)
{
    QString text
        = QStringLiteral("The settings file %1 cannot be used: it is %2.").arg(QDir::toNativeSeparators(path), problem);
    if (!aside.isEmpty())
        text += QStringLiteral(" It has been moved to %1.").arg(QDir::toNativeSeparators(aside));
    return text + QStringLiteral(" The designer goes on with its default settings.");
}

} // namespace tessaly
