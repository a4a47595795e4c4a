/*
 * Serves the designer's embedded resources by kind and number from the Qt resource tree,
 * registering that tree on first use, and wraps them as pixmaps, icons, a cursor and text. Every
 * lookup goes through resourcePath and then fileBytes, and images are decoded with the format that
 * imageFormatOf sniffs. Icons are QIcons over two private engines that put off decoding: one picks
 * and decodes one size of the program icon at a time, the other builds a whole icon from a
 * callback on first use. A missing resource yields empty bytes, which become the empty results the
 * header lists.
 */
#include "Resources.h"

#include <QBuffer>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <mutex>

// A resource file compiled into a static library is registered only when someone asks for it.
static void registerEmbeddedResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this wrapper sits at global
    // scope.
    Q_INIT_RESOURCE(tessaly_resources);
}

namespace tessaly {

namespace {

QString resourcePath(const char* kind, int id)
{
    // call_once registers the resources exactly once, even when lookups start on several threads;
    // for example ("icon", 101) gives ":/tessaly/icon/101".
    static std::once_flag registered;
    std::call_once(registered, registerEmbeddedResources);
    return QStringLiteral(":/tessaly/%1/%2").arg(QLatin1String(kind)).arg(id);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A path that cannot be opened gives empty bytes rather than an error, which callers turn into
    // a null image, empty text or an invalid size.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage decodedImage(const QByteArray& bytes)
{
    return QImage::fromData(bytes, imageFormatOf(bytes).constData());
}

// The program icon comes in five sizes, up to 256 x 256. Decoding them all before the first window
// shows is wasted where the platform asks for one size, or none: each size is read when first asked for.
class ResourceIconEngine : public QIconEngine {
public:
    ResourceIconEngine(const QString& base, QList<int> sizes) : m_base(base), m_sizes(std::move(sizes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Painted sizes are in device pixels, so a 16 x 16 rect on a screen with ratio 2 loads the
        // 32 picture.
        loadFor(rect.size() * painter->device()->devicePixelRatio());
        m_loaded.paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        loadFor(size);
        return m_loaded.actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        loadFor(size);
        return m_loaded.pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        loadFor(size * scale);
        return m_loaded.pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        // Lists every size the icon has without decoding any of them.
        QList<QSize> sizes;
        for (int size : m_sizes)
            sizes.append(QSize(size, size));
        return sizes;
    }
    QIconEngine* clone() const override { return new ResourceIconEngine(*this); }
    // Null only without sizes; resourceIcon returns an empty QIcon instead of building such an
    // engine.
    bool isNull() override { return m_sizes.isEmpty(); }
    QString key() const override { return QStringLiteral("tessaly-resource"); }

private:
    // The smallest size at least as large as asked for, else the largest.
    void loadFor(const QSize& wanted)
    {
        // With sizes {16, 24, 32, 48, 256}, a 40 x 30 request has extent 40 and picks 48; a 300 x
        // 300 request finds none large enough and keeps 256.
        const int extent = std::max(wanted.width(), wanted.height());
        int chosen = m_sizes.isEmpty() ? 0 : m_sizes.last();
        for (int size : m_sizes) {
            if (size >= extent) {
                chosen = size;
                break;
            }
        }
        // Each size is decoded at most once; it is marked before decoding, so a size whose bytes
        // fail to decode is not tried again.
        if (chosen == 0 || m_decoded.contains(chosen))
            return;
        m_decoded.append(chosen);
        // File names append the size to the base, for example ":/tessaly/icon/101-48"; m_loaded
        // then answers requests from the sizes decoded so far.
        m_loaded.addPixmap(QPixmap::fromImage(decodedImage(fileBytes(m_base + QStringLiteral("-%1").arg(chosen)))));
    }

    QString m_base;
    QList<int> m_sizes; // ascending
    QList<int> m_decoded;
    QIcon m_loaded;
};

// An icon built only when it is first drawn or asked for a pixmap; until then it knows its size.
class LazyIconEngine : public QIconEngine {
public:
    LazyIconEngine(std::function<QIcon()> make, const QSize& size) : m_make(std::move(make)), m_size(size) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_size}; }
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }
    // The size comes up front from the image header, so an id with no bitmap (empty bytes, invalid
    // size) makes the icon report null without running make.
    bool isNull() override { return !m_size.isValid() || m_size.isEmpty(); }
    QString key() const override { return QStringLiteral("tessaly-lazy"); }

private:
    const QIcon& icon()
    {
        // make runs at most once; clearing it marks the icon as built and drops what the callback
        // captured. A clone made before first use carries its own copy of make.
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QSize m_size;
    QIcon m_icon;
};

// The size of an image from its header, without decoding it.
QSize imageSize(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // size() reads only the header, so learning the size costs no decode; empty or unknown input
    // gives an invalid QSize.
    return QImageReader(&buffer, imageFormatOf(bytes)).size();
}

} // namespace

QByteArray imageFormatOf(const QByteArray& bytes)
{
    // Signatures are matched as prefixes in this order; anything else gets an empty format, which
    // leaves Qt to probe its plug-ins.
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return QByteArrayLiteral("PNG");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QByteArrayLiteral("GIF");
    if (bytes.startsWith("BM"))
        return QByteArrayLiteral("BMP");
    if (bytes.startsWith("\xff\xd8\xff"))
        return QByteArrayLiteral("JPEG");
    return {};
}

QByteArray customResourceBytes(int id)
{
    return fileBytes(resourcePath("custom", id));
}

QPixmap resourceBitmap(int id)
{
    const QByteArray bytes = fileBytes(resourcePath("bitmap", id));
    QPixmap pixmap;
    pixmap.loadFromData(bytes, imageFormatOf(bytes).constData());
    return pixmap;
}

QIcon resourceBitmapIcon(int id, int disabledId)
{
    // Only the header of `id` is read now; both pictures are decoded inside the callback on first
    // use, and a disabledId of 0 adds no disabled picture.
    const QSize size = imageSize(fileBytes(resourcePath("bitmap", id)));
    return lazyIcon(
        [id, disabledId] {
            QIcon icon(resourceBitmap(id));
            if (disabledId != 0)
                icon.addPixmap(resourceBitmap(disabledId), QIcon::Disabled);
            return icon;
        },
        size);
}

QIcon lazyIcon(std::function<QIcon()> make, const QSize& size)
{
    return QIcon(new LazyIconEngine(std::move(make), size));
}

QIcon resourceIcon(int id)
{
    const QString base = resourcePath("icon", id);
    QList<int> sizes;
    // Only sizes whose file exists are offered, in ascending order as loadFor requires; an id with
    // none gives a null icon.
    for (int size : {16, 24, 32, 48, 256}) {
        if (QFile::exists(base + QStringLiteral("-%1").arg(size)))
            sizes.append(size);
    }
    if (sizes.isEmpty())
        return {};
    return QIcon(new ResourceIconEngine(base, sizes));
}

QCursor resourceCursor(int id)
{
    const QImage image = decodedImage(fileBytes(resourcePath("cursor", id)));
    if (image.isNull())
        return QCursor();
    // The hot spot comes from the image's "HotSpot" text, so "10,0" gives x 10, y 0; text that
    // does not split into exactly two parts falls back to the top-left corner, and a part toInt
    // cannot read counts as 0.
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
    // QStringLiteral needs a string literal, so TESSALY_VERSION must be defined as one when
    // building.
    return QStringLiteral(TESSALY_VERSION);
}

} // namespace tessaly
