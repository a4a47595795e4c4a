#include "Resources.h"

#include <QFile>
#include <QImage>

#include <mutex>

// A resource file compiled into a static library is registered only when someone asks for it.
static void registerEmbeddedResources()
{
    Q_INIT_RESOURCE(tessaly_resources);
}

namespace tessaly {

namespace {

QString resourcePath(const char* kind, int id)
{
    static std::once_flag registered;
    std::call_once(registered, registerEmbeddedResources);
    return QStringLiteral(":/tessaly/%1/%2").arg(QLatin1String(kind)).arg(id);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QByteArray customResourceBytes(int id)
{
    return fileBytes(resourcePath("custom", id));
}

QPixmap resourceBitmap(int id)
{
    QPixmap pixmap;
    pixmap.loadFromData(fileBytes(resourcePath("bitmap", id)));
    return pixmap;
}

QIcon resourceIcon(int id)
{
    QIcon icon;
    const QString base = resourcePath("icon", id);
    for (int size : {16, 24, 32, 48, 256}) {
        const QString path = base + QStringLiteral("-%1").arg(size);
        if (QFile::exists(path))
            icon.addFile(path, QSize(size, size));
    }
    return icon;
}

QCursor resourceCursor(int id)
{
    const QImage image = QImage::fromData(fileBytes(resourcePath("cursor", id)));
    if (image.isNull())
        return QCursor();
    const QStringList hotSpot = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    const int x = hotSpot.size() == 2 ? hotSpot[0].toInt() : 0;
    const int y = hotSpot.size() == 2 ? hotSpot[1].toInt() : 0;
    return QCursor(QPixmap::fromImage(image), x, y);
}

QString resourceString(int id)
{
    return QString::fromUtf8(fileBytes(resourcePath("strings", id)));
}

QString resourceVersion()
{
    return QStringLiteral(TESSALY_VERSION);
}

} // namespace tessaly
