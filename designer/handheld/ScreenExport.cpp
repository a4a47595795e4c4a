#include "ScreenExport.h"

#include "AtomicFile.h"
#include "FormPainter.h"
#include "ScreenCanvas.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTextBoundaryFinder>

#include <optional>
#include <sys/stat.h>

namespace tessaly {

namespace {

constexpr int maxNameCharacters = 100;

// What a picture's name holds now, a link taken as a link.
std::optional<struct stat> entryStatus(const QString& path, bool followLinks)
{
    struct stat status {};
    const QByteArray name = QFile::encodeName(path);
    if ((followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status)) != 0)
        return std::nullopt;
    return status;
}

bool isProject(const struct stat& entry, const std::optional<struct stat>& project)
{
    return project && project->st_dev == entry.st_dev && project->st_ino == entry.st_ino;
}

// Why the picture's name is not to be replaced; empty when it may be.
QString pictureRefusal(const QString& path, const std::optional<struct stat>& project)
{
    const std::optional<struct stat> entry = entryStatus(path, false);
    if (!entry)
        return {};
    if (const std::optional<struct stat> target = entryStatus(path, true); target && isProject(*target, project))
        return QStringLiteral("it is the project being exported");
    if (S_ISLNK(entry->st_mode))
        return QStringLiteral("it is a link, which is left as it is");
    if (!S_ISREG(entry->st_mode))
        return QStringLiteral("it is not a file");
    return {};
}

QByteArray pngBytes(const QImage& picture, QString* error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        *error = writer.errorString();
        return {};
    }
    return bytes;
}

} // namespace

QString screenFileName(int number, int questionCount, const QString& columnName)
{
    const int digits = std::max(2, int(QString::number(std::max(questionCount, number)).size()));
    const QString prefix = QStringLiteral("%1-").arg(number, digits, 10, QLatin1Char('0'));
    const QString suffix = QStringLiteral(".png");
    QString name = columnName;
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // A column name may be 255 characters long, each of up to four bytes in a file name.
    const qsizetype room = maxReplacedNameBytes - QFile::encodeName(prefix + suffix).size();
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, name);
    qsizetype end = 0;
    for (int taken = 0; taken < maxNameCharacters; ++taken) {
        const qsizetype next = characters.toNextBoundary();
        if (next < 0 || QFile::encodeName(name.left(next)).size() > room)
            break;
        end = next;
    }
    return prefix + name.left(end) + suffix;
}

QString screenZoomText(int zoom)
{
    return QStringLiteral("%1\u00D7 (%2 \u00D7 %2 pixels)").arg(zoom).arg(handheldScreenSize * zoom);
}

QStringList screenPicturesToReplace(const QList<Question>& questions, const QString& folder, const QString& projectPath)
{
    const std::optional<struct stat> project = projectPath.isEmpty() ? std::nullopt : entryStatus(projectPath, true);
    const QDir dir(folder);
    QStringList names;
    for (int i = 0; i < questions.size(); ++i) {
        const QString name = screenFileName(i + 1, int(questions.size()), questions[i].columnName);
        const QString path = dir.filePath(name);
        if (entryStatus(path, false) && pictureRefusal(path, project).isEmpty())
            names << name;
    }
    return names;
}

ScreenExportResult exportHandheldScreens(const QList<Question>& questions, const QString& folder, int zoom,
    FormPainter& painter, const QString& projectPath, const QString& backupFolder)
{
    ScreenExportResult result;
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        result.problems << QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    if (!QDir().mkpath(folder)) {
        result.problems << QStringLiteral("Cannot create the folder %1.").arg(QDir::toNativeSeparators(folder));
        return result;
    }
    const std::optional<struct stat> project = projectPath.isEmpty() ? std::nullopt : entryStatus(projectPath, true);
    // A picture can always be made again: no sync before the rename (several times the time of the
    // picture itself on a busy disk), but never a half-written file under a picture's name either.
    FileWriteOptions options;
    options.backupFolder = backupFolder;
    options.protectedFile = projectPath;
    options.syncBeforeReplacing = false;
    const QDir dir(folder);
    for (int i = 0; i < questions.size(); ++i) {
        const Question& question = questions[i];
        const HandheldFormResult form = buildHandheldForm(question);
        if (!form.ok) {
            result.problems << QStringLiteral("Question %1 cannot be drawn: %2").arg(i + 1).arg(form.error);
            continue;
        }
        const QString path = dir.filePath(screenFileName(i + 1, int(questions.size()), question.columnName));
        // Told here for what it is; should anything be put under the name after this look, the rename
        // replaces it all the same, without opening it.
        if (const QString refusal = pictureRefusal(path, project); !refusal.isEmpty()) {
            result.problems << QStringLiteral("Cannot write %1: %2.").arg(QDir::toNativeSeparators(path), refusal);
            continue;
        }
        // The screen has three colours at most: a palette image is written several times faster.
        const QImage screen = painter.paint(form.form.form, form.form.content, FormState());
        const QImage picture = FormPainter::zoomed(
            screen.convertToFormat(QImage::Format_Indexed8, {inkColour, paperColour, focusColour}, Qt::ThresholdDither),
            zoom);
        QString why;
        const QByteArray bytes = pngBytes(picture, &why);
        if (bytes.isEmpty() || !writeFileAtomically(path, bytes, &why, options)) {
            result.problems << QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
            continue;
        }
        result.written << path;
    }
    result.ok = result.problems.isEmpty();
    return result;
}

} // namespace tessaly
