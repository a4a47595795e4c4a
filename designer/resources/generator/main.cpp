/*
 * Writes the generated pictures as PNG files into four subfolders of the folder given as the only
 * argument. Under custom go the two check-box marks, one picture per answer type, the 64-pixel
 * product symbol and the logo. Under bitmap go the button pictures, under icon the product symbol
 * at several sizes, and under cursor one cursor. Every save is joined with `ok &&`, so the first
 * failure stops all later writes and the program exits with 1.
 */
#include "Drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

namespace {

bool save(const QImage& image, const QDir& folder, const QString& name)
{
    // mkpath creates the folder and any missing parents. Either a folder or a write failure prints
    // the target path and returns false.
    if (!folder.mkpath(QStringLiteral(".")) || !image.save(folder.filePath(name), "PNG")) {
        QTextStream(stderr) << "cannot write " << folder.filePath(name) << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // A wrong argument count exits with 2, which tells it apart from a failed write (1).
    if (argc != 2) {
        QTextStream(stderr) << "usage: draw_pictures OUTPUT_FOLDER\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir custom(out.filePath(QStringLiteral("custom")));
    const QDir bitmaps(out.filePath(QStringLiteral("bitmap")));
    const QDir icons(out.filePath(QStringLiteral("icon")));
    const QDir cursors(out.filePath(QStringLiteral("cursor")));

    bool ok = save(drawStatusMark(false), custom, QStringLiteral("101.png"))
        && save(drawStatusMark(true), custom, QStringLiteral("102.png"));
    // Each answer type's picture under the id by which the windows load it.
    for (const tessaly::AnswerTypeInfo& row : tessaly::answerTypes())
        ok = ok && save(drawPalmScreen(row.type), custom, QStringLiteral("%1.png").arg(row.pictureId));
    ok = ok && save(drawProductSymbol(64), custom, QStringLiteral("113.png"))
        && save(drawMakerLogo(), custom, QStringLiteral("114.png"));

    // Button pictures use ids 101 through 116, and each file is named after its id.
    for (int id = 101; id <= 116; ++id)
        ok = ok && save(drawButtonPicture(id), bitmaps, QStringLiteral("%1.png").arg(id));
    // Icon files are named by size, for example 101-48.png for the 48-pixel symbol.
    for (int size : {16, 24, 32, 48, 256})
        ok = ok && save(drawProductSymbol(size), icons, QStringLiteral("101-%1.png").arg(size));
    ok = ok && save(drawHandCursor(), cursors, QStringLiteral("101.png"));
    return ok ? 0 : 1;
}
