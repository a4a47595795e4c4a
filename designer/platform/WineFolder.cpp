/*
 * Maps a local folder to its Windows drive form by walking its path parts from the innermost
 * outward, looking for a prefix's drive_c or one of its dosdevices drive links.
 */
#include "WineFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace tessaly {

namespace {

// A prefix holds both its C: drive and the folder of drive links.
bool isWinePrefix(const QString& folder)
{
    return QFileInfo(folder + QStringLiteral("/drive_c")).isDir()
        && QFileInfo(folder + QStringLiteral("/dosdevices")).isDir();
}

QString windowsPath(QChar drive, const QStringList& folders)
{
    // Drive 'c' with folders Users and me gives C:\Users\me\, every folder ending in a backslash.
    QString path = drive.toUpper() + QStringLiteral(":\\");
    for (const QString& folder : folders)
        path += folder + QLatin1Char('\\');
    return path;
}

QString windowsForm(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Separators become '/' and '.' and '..' parts are folded before the split.
    const QStringList parts = QDir::cleanPath(QDir::fromNativeSeparators(path)).split(QLatin1Char('/'));
    static const QRegularExpression driveLink(QStringLiteral("^[A-Za-z]:$"));
    // The innermost prefix wins, should one prefix hold another.
    for (qsizetype i = parts.size() - 1; i >= 1; --i) {
        const QString prefix = parts.mid(0, i).join(QLatin1Char('/'));
        if (parts[i] == QLatin1String("drive_c") && isWinePrefix(prefix))
            return windowsPath(QLatin1Char('C'), parts.mid(i + 1));
        // For .../dosdevices/d:/data, parts[i] is "d:" and the prefix is everything before
        // dosdevices.
        if (i >= 2 && parts[i - 1] == QLatin1String("dosdevices") && driveLink.match(parts[i]).hasMatch()
            && isWinePrefix(parts.mid(0, i - 1).join(QLatin1Char('/'))))
            return windowsPath(parts[i].at(0), parts.mid(i + 1));
    }
    return {};
}

} // namespace

QString windowsFormOfWineFolder(const QString& localFolder)
{
    const QString asGiven = windowsForm(localFolder);
    if (!asGiven.isEmpty())
        return asGiven;
    // canonicalFilePath resolves links and is empty for a folder that does not exist, which
    // windowsForm turns into an empty result.
    return windowsForm(QFileInfo(localFolder).canonicalFilePath());
}

} // namespace tessaly
