#pragma once

#include <QByteArray>
#include <QPixmap>

namespace tessaly {

// A picture decoded from the bytes of a whole image file; null when the bytes are no image.
QPixmap LoadImage(const QByteArray& data);

// The embedded custom picture with this id (see Resources.h), decoded.
QPixmap LoadImage(int resourceId);

} // namespace tessaly
