#include "ScreenExport.h"

#include "FormPainter.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QFile>

namespace tessaly {

namespace {
constexpr int kMaxNameCharacters = 100;
}

QString screenFileName(int number, int questionCount, const QString& columnName)
{
    const int digits = std::max(2, int(QString::number(std::max(questionCount, number)).size()));
    // A column name may be 255 characters long, more than a file name may hold with its number.
    QString name = columnName.left(kMaxNameCharacters);
    for (QChar& c : name)
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return QStringLiteral("%1-%2.png").arg(number, digits, 10, QLatin1Char('0')).arg(name);
}

ScreenExportResult exportHandheldScreens(const QList<HandheldQuestion>& questions, const QString& folder, int zoom,
                                         FormPainter& painter)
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
    const QDir dir(folder);
    for (int i = 0; i < questions.size(); ++i) {
        const HandheldQuestion& question = questions[i];
        const HandheldFormResult form = buildHandheldForm(question);
        if (!form.ok) {
            result.problems << QStringLiteral("Question %1 cannot be drawn: %2").arg(i + 1).arg(form.error);
            continue;
        }
        // The screen has three colours at most: a palette image is written several times faster.
        const QImage screen = painter.paint(form.form.form, form.form.content, FormState());
        const QImage picture = FormPainter::zoomed(
            screen.convertToFormat(QImage::Format_Indexed8, {kInk, kPaper, kFocus}, Qt::ThresholdDither), zoom);
        const QString path = dir.filePath(screenFileName(i + 1, int(questions.size()), question.columnName));
        // A folder, a pipe or a device of that name is not a picture to replace (a pipe would hang the write).
        if (const QFileInfo target(path); target.exists() && !target.isFile()) {
            result.problems << QStringLiteral("Cannot write %1: it is not a file.").arg(QDir::toNativeSeparators(path));
            continue;
        }
        // A picture can always be made again: no synced copy-and-rename (five times the time of the
        // whole picture on a busy disk), but no half-written file left behind either.
        QFile file(path);
        QImageWriter writer(&file, "png");
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || !writer.write(picture) || !file.flush()) {
            const QString why = file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
            result.problems << QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), why);
            if (file.isOpen())
                file.remove();
            continue;
        }
        file.close();
        result.written << path;
    }
    result.ok = result.problems.isEmpty();
    return result;
}

} // namespace tessaly
