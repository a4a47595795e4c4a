#pragma once

#include <QByteArray>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <functional>

namespace tessaly {

// The designer's embedded resources, addressed by number. An id that names no resource gives an
// empty result (no bytes, a null pixmap or icon, the standard arrow cursor, an empty text).

// The whole image file of custom picture 101..114: 101 and 102 the empty and ticked step marks
// (20 x 20), 103..112 the handheld screens of the answer types (160 x 160), 113 the product
// symbol (64 x 64), 114 the maker's logo (114 x 30). Decode with LoadImage.
QByteArray customResourceBytes(int id);

// Button picture 101..116: 32 x 32, the toolbar's 109..111 16 x 16, and its Undo (115) and Redo
// (116) 16 x 16 as well.
QPixmap resourceBitmap(int id);

// Button picture `id` as an icon, with picture `disabledId` (when not 0) for the disabled button. The
// pictures are decoded when the button is first drawn.
QIcon resourceBitmapIcon(int id, int disabledId = 0);

// An icon of one size whose pictures `make` draws when the icon is first drawn or asked for a pixmap.
QIcon lazyIcon(std::function<QIcon()> make, const QSize& size);

// The program icon in every size it comes in.
QIcon resourceIcon(int id = 101);

// The pointing hand of the link labels, with its hot spot on the fingertip.
QCursor resourceCursor(int id = 101);

// 101: the US states, 102: the countries; names separated by ";".
QString resourceString(int id);

// The image format of a whole image file by its signature ("PNG", "GIF", "BMP", "JPEG"), empty when
// it is none of these. Telling Qt the format spares it trying every image plug-in on the bytes.
QByteArray imageFormatOf(const QByteArray& bytes);

// The version the program was built as, "major.minor.revision", like an executable's version resource.
QString resourceVersion();

} // namespace tessaly
