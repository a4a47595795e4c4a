/*
 * Decodes image bytes into pixmaps, naming the sniffed format to Qt; the id overload fetches
 * embedded custom bytes first.
 */
#include "LoadImage.h"

#include "Resources.h"

namespace tessaly {

QPixmap LoadImage(const QByteArray& data)
{
    QPixmap picture;
    picture.loadFromData(data, imageFormatOf(data).constData());
    return picture;
}

QPixmap LoadImage(int resourceId)
{
    return LoadImage(customResourceBytes(resourceId));
}

} // namespace tessaly
